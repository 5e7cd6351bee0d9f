#pragma once

namespace engine {

/// An engine system that lives as long as its app (the physics world, the tween runner). Made by
/// App::Service on first use, destroyed after every scene has been unloaded.
class AppService {
public:
    virtual ~AppService() = default;
};

}  // namespace engine
