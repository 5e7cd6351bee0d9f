#pragma once

#include <type_traits>

namespace engine {

/// How an event argument of type T is passed: small trivially copyable values by value, anything
/// else by const reference, so a float raise passes a register and a string raise copies nothing.
template <class T>
using Param = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*),
                                 T, const T&>;

namespace detail {

// The class a member function belongs to, const when the function is.
template <class>
struct MemberOwner;
template <class C, class R, class... P>
struct MemberOwner<R (C::*)(P...)> {
    using type = C;
};
template <class C, class R, class... P>
struct MemberOwner<R (C::*)(P...) const> {
    using type = const C;
};
template <class C, class R, class... P>
struct MemberOwner<R (C::*)(P...) noexcept> {
    using type = C;
};
template <class C, class R, class... P>
struct MemberOwner<R (C::*)(P...) const noexcept> {
    using type = const C;
};

}  // namespace detail

/// A callable bound to an owner and one of its functions: two pointers, nothing allocated.
/// Actions built from the same owner and function compare equal, so a subscriber unsubscribes
/// by building its action anew:
///
///     _carSpeed->AddListener(Action<float>::Of<&UI_Dials::SetSpeedIndicator>(this));
///     _carSpeed->RemoveListener(Action<float>::Of<&UI_Dials::SetSpeedIndicator>(this));
template <class... Args>
class Action {
public:
    /// Binds a member function (taking each argument by value or const reference) to its owner.
    template <auto Member>
    static Action Of(typename detail::MemberOwner<decltype(Member)>::type* owner) {
        return Action(const_cast<void*>(static_cast<const void*>(owner)), &CallMember<Member>);
    }

    /// Binds a free or static member function.
    template <auto Function>
    static Action Of() {
        static_assert(!std::is_member_function_pointer_v<decltype(Function)>,
                      "a member function is bound with its owner: Of<&Class::Function>(owner)");
        return Action(nullptr, &CallFree<Function>);
    }

    /// Calls the bound function with the arguments.
    void operator()(Param<Args>... args) const { thunk_(owner_, args...); }

    /// Equal when bound to the same owner and the same function.
    friend bool operator==(const Action&, const Action&) = default;

private:
    using Thunk = void (*)(void* owner, Param<Args>... args);

    Action(void* owner, Thunk thunk) : owner_(owner), thunk_(thunk) {}

    // One thunk per bound function: its address identifies the function in comparisons.
    template <auto Member>
    static void CallMember(void* owner, Param<Args>... args) {
        using Owner = typename detail::MemberOwner<decltype(Member)>::type;
        (static_cast<Owner*>(owner)->*Member)(args...);
    }

    template <auto Function>
    static void CallFree(void*, Param<Args>... args) {
        Function(args...);
    }

    void* owner_;
    Thunk thunk_;
};

}  // namespace engine
