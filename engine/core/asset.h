#pragma once

#include <string>

namespace engine {

/// A named data asset. Assets live in the asset database for the whole run; scenes point at them,
/// they never point into scenes.
class Asset {
public:
    explicit Asset(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace engine
