/*
 * Swaps the value of an environment variable for the length of a scope and puts back what was
 * there, so nested guards on one name unwind in reverse order.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace engine::testing {

/// Sets an environment variable (or clears it, for nullptr) while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied at once, because a later setenv may invalidate getenv's pointer. A variable that
        // was not set leaves saved_ empty.
        if (const char* was = std::getenv(name)) saved_ = was;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Borrowed, so the name must stay valid until the destructor has used it.
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace engine::testing
