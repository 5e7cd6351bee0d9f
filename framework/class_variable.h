#pragma once

#include <memory>
#include <type_traits>

#include "framework/variable.h"

namespace framework {

/// A variable that points at an object it does not own (value type T*). The first read yields a
/// copy of the authored start object, owned by the variable, so that changes made through the
/// current value never touch the authored one; when T cannot be copied, or there is no start
/// object, it yields nullptr.
template <class T>
class ClassVariable : public Variable<T*> {
public:
    /// Writes nullptr, which raises the variable with nullptr.
    void SetToNull() { this->SetValue(nullptr); }

protected:
    ClassVariable() = default;

    T* Init() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            if (T* start = this->StartValue()) {
                ownedCopy_ = std::make_unique<T>(*start);
                return ownedCopy_.get();
            }
        }
        return nullptr;
    }

private:
    mutable std::unique_ptr<T> ownedCopy_;
};

}  // namespace framework
