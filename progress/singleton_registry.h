#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/app.h"
#include "engine/core/app_service.h"
#include "engine/core/component.h"

namespace progress {

/// What Singleton<T> keeps for one T in one app.
struct SingletonState {
    /// The one instance, or nullptr.
    engine::Component* _instance = nullptr;
    /// Serialises the find-or-make steps. Recursive like the lock it stands for, so that a T
    /// whose Awake asks for its own instance does not deadlock.
    std::recursive_mutex _lock;
    /// Set once a T has been destroyed; read without the lock.
    std::atomic<bool> applicationIsQuitting{false};
};

/// The per-app home of every Singleton<T>'s state, so that apps made one after another (as tests
/// do) never see each other's instances. Getting the registry from App::Service is main-thread
/// only; StateOf may be called from any thread.
class SingletonRegistry : public engine::AppService {
public:
    explicit SingletonRegistry(engine::App&) {}

    /// The state for this type, made on first use. Shared, so that an instance freed after the
    /// registry (while the app shuts down) can still clear itself safely.
    std::shared_ptr<SingletonState> StateOf(const std::type_info& type);

private:
    std::mutex mapLock_;
    std::unordered_map<std::type_index, std::shared_ptr<SingletonState>> states_;
};

/// A type's name without namespaces or template arguments: "UserPreferences".
std::string SingletonTypeName(const std::type_info& type);

}  // namespace progress
