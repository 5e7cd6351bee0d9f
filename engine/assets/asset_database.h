#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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
        if (!loadingFile_.empty()) files_.emplace(name, loadingFile_);
        assets_.push_back(std::move(asset));
        return ref;
    }

    /// The asset of that name and type, or nullptr.
    template <class T>
    T* Find(std::string_view name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    /// The asset of that name and type; throws std::out_of_range naming the file that should hold
    /// it when there is none.
    template <class T>
    T& Get(std::string_view name) const {
        if (T* asset = Find<T>(name)) return *asset;
        const bool elsewise = Find<Asset>(name) != nullptr;
        std::string message = FileOf(name, typeid(T));
        message.append(elsewise ? ": the asset \"" : " has no asset \"").append(name);
        message.append(elsewise ? "\" is of another kind than asked for" : "\"");
        throw std::out_of_range(message);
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

    /// Assets added from now on were read from this file (named in messages); empty: from none.
    void SetLoadingFile(std::string file) { loadingFile_ = std::move(file); }
    /// Where assets of a kind are authored, for naming the file a missing one belongs in.
    using HomeRule = std::function<std::string(const std::type_info& kind, std::string_view name)>;
    void SetHomeRule(HomeRule rule) { homeRule_ = std::move(rule); }
    /// The file an asset was read from or, when there is none of that name, the file it belongs
    /// in by the home rule; "the asset data" when neither knows.
    std::string FileOf(std::string_view name, const std::type_info& kind) const {
        if (auto it = files_.find(name); it != files_.end()) return it->second;
        if (homeRule_)
            if (std::string home = homeRule_(kind, name); !home.empty()) return home;
        return "the asset data";
    }

private:
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*, std::less<>> byName_;
    std::map<std::string, std::string, std::less<>> files_;
    std::string loadingFile_;
    HomeRule homeRule_;
};

}  // namespace engine
