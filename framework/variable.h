#pragma once

#include <string>

#include "framework/i_value_to_string.h"
#include "framework/typed_game_event.h"
#include "framework/value_text.h"

namespace framework {

/// An observable value asset. The first read of a variable that was never written takes the
/// value of Init() (normally the authored start value); every write stores and raises, also when
/// the value is unchanged. Nothing ever returns a variable to its start value.
template <class T>
class Variable : public OneTypeGameEvent<T>, public IValueToString {
public:
    /// The current value. Once initialised, a field read.
    virtual T Value() const {
        // The lazy first read is logically const: the variable holds its start value until
        // written, Init only materialises it.
        if (!inited_) [[unlikely]] {
            inited_ = true;
            currentValue_ = Init();
        }
        return currentValue_;
    }

    /// Stores the value (Init then never runs) and raises the variable with it.
    virtual void SetValue(engine::Param<T> value) {
        inited_ = true;
        currentValue_ = value;
        this->Raise(value);
    }

    /// Sets the authored start value; meant for asset loading, before the first read.
    void SetStartValue(engine::Param<T> value) { startValue_ = value; }

    /// The current value as text, in the form of its type.
    std::string ValueToString() const final { return ValueText(Value()); }

protected:
    Variable() = default;

    /// The authored start value.
    T StartValue() const { return startValue_; }

    /// Produces the value of the first read when nothing was written before.
    virtual T Init() const = 0;

private:
    T startValue_{};
    mutable bool inited_ = false;
    mutable T currentValue_{};
};

}  // namespace framework
