#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/asset.h"

namespace engine {

/// The run's data assets by name. Assets live until the database goes, which is the end of the
/// run, so every scene may keep plain pointers to them.
class AssetDatabase {
public:
    /// Makes and names an asset. Throws std::invalid_argument when the name is taken.
    template <class T, class... Args>
    T& Add(const std::string& name, Args&&... args) {
        static_assert(std::is_base_of_v<Asset, T>, "assets derive from engine::Asset");
        if (byName_.count(name)) throw std::invalid_argument("two assets named \"" + name + "\"");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(name);
        T& ref = *asset;
        byName_.emplace(name, asset.get());
        assets_.push_back(std::move(asset));
        return ref;
    }

    /// The asset of that name and type, or nullptr.
    template <class T>
    T* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    /// The asset of that name and type; throws std::out_of_range naming it when there is none.
    template <class T>
    T& Get(std::string_view name) const {
        if (T* asset = Find<T>(name)) return *asset;
        throw std::out_of_range("no asset named \"" + std::string(name) + "\" of the kind asked for");
    }

    /// Every asset of type T, in the order they were added.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& asset : assets_)
            if (auto* t = dynamic_cast<T*>(asset.get())) out.push_back(t);
        return out;
    }

    size_t Count() const { return assets_.size(); }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*, std::less<>> byName_;
};

}  // namespace engine
