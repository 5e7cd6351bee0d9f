#pragma once

#include <type_traits>

#include "engine/core/delegate.h"

namespace engine {

class Component;

/// One event a component follows while it is enabled. A component lists its subscriptions once
/// (Component::Subscriptions); the engine adds them, in that order, just before the component's
/// OnEnable runs and removes them just after its OnDisable returns, or when it is destroyed, so
/// no removal is ever forgotten. Two function pointers: nothing is allocated to subscribe.
struct Subscription {
    /// Adds the component's call to what it follows; false, and nothing added, when the member
    /// that leads there is empty.
    bool (*add)(Component&);
    /// Removes the call again.
    void (*remove)(Component&);
};

namespace detail {

template <class>
struct SubscriptionMember;
template <class C, class T>
struct SubscriptionMember<T C::*> {
    using Owner = C;
    using Held = T;
};

// The action a member function is bound as: one argument per parameter, without its reference.
template <class>
struct ActionFor;
template <class C, class R, class... P>
struct ActionFor<R (C::*)(P...)> {
    using type = Action<std::remove_cvref_t<P>...>;
};
template <class C, class R, class... P>
struct ActionFor<R (C::*)(P...) const> {
    using type = Action<std::remove_cvref_t<P>...>;
};
template <class C, class R, class... P>
struct ActionFor<R (C::*)(P...) noexcept> {
    using type = Action<std::remove_cvref_t<P>...>;
};
template <class C, class R, class... P>
struct ActionFor<R (C::*)(P...) const noexcept> {
    using type = Action<std::remove_cvref_t<P>...>;
};

// What a member leads to: the object a pointer member points at (null when empty), or the
// member object itself.
template <auto Member, class Owner>
auto* Held(Owner& owner) {
    auto& held = owner.*Member;
    if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(held)>>) {
        return held;
    } else {
        return &held;
    }
}

// A list inside what a member leads to, such as a button's onClick.
template <auto Member, auto List, class Owner>
auto* ListIn(Owner& owner) {
    auto* held = Held<Member>(owner);
    return held ? &(held->*List) : nullptr;
}

// A list of one of the app's services. Owner is the component's own class, so the app is named
// only when the table is instantiated, where engine/core/app.h is included.
template <auto List, class Owner>
auto* ServiceList(Owner& owner) {
    using Service = typename SubscriptionMember<decltype(List)>::Owner;
    return &(owner.GetApp().template Service<Service>().*List);
}

template <auto Function, class Owner>
auto Call(Owner& owner) {
    return ActionFor<decltype(Function)>::type::template Of<Function>(&owner);
}

template <class Listener, class Owner>
Listener* AsListener(Owner& owner) {
    return &owner;
}

// Find leads from the component to what it follows, Entry makes what is added and removed
// there; both are called afresh for each, so the removal matches the addition.
template <class Owner, auto Find, auto Entry>
constexpr Subscription MakeSubscription() {
    static_assert(std::is_base_of_v<Component, Owner>,
                  "the first member of a subscription belongs to the component");
    return {[](Component& component) {
                Owner& owner = static_cast<Owner&>(component);
                auto* source = Find(owner);
                if (!source) return false;
                source->AddListener(Entry(owner));
                return true;
            },
            [](Component& component) {
                Owner& owner = static_cast<Owner&>(component);
                if (auto* source = Find(owner)) source->RemoveListener(Entry(owner));
            }};
}

}  // namespace detail

/// Calls the component's Function on each raise of the event or variable its Member holds (a
/// pointer, skipped while null, or the event itself):
///     On<&UI_Dials::_carSpeed, &UI_Dials::SetSpeedIndicator>()
/// The function's parameters say which raises it hears: none, every raise; a float, a float
/// event's.
template <auto Member, auto Function>
constexpr Subscription On() {
    using Owner = typename detail::SubscriptionMember<decltype(Member)>::Owner;
    return detail::MakeSubscription<Owner, &detail::Held<Member, Owner>,
                                    &detail::Call<Function, Owner>>();
}

/// Calls Function on each call of a list inside what Member points at:
///     On<&Menu::_closeButton, &engine::Button::onClick, &Menu::Close>()
template <auto Member, auto List, auto Function>
constexpr Subscription On() {
    using Owner = typename detail::SubscriptionMember<decltype(Member)>::Owner;
    return detail::MakeSubscription<Owner, &detail::ListIn<Member, List, Owner>,
                                    &detail::Call<Function, Owner>>();
}

/// Calls Function on each call of a list of one of the app's services:
///     OnService<&engine::UiSystem::onScreenSizeChanged, &WidePlace::Follow>()
/// The file that lists it includes engine/core/app.h.
template <auto List, auto Function>
constexpr Subscription OnService() {
    using Owner = typename detail::SubscriptionMember<decltype(Function)>::Owner;
    return detail::MakeSubscription<Owner, &detail::ServiceList<List, Owner>,
                                    &detail::Call<Function, Owner>>();
}

/// Adds the component itself, as a Listener object, to the event its Member points at:
///     Listen<&GameEventListener::gameEvent, IGameEventListener<>>()
template <auto Member, class Listener>
constexpr Subscription Listen() {
    using Owner = typename detail::SubscriptionMember<decltype(Member)>::Owner;
    return detail::MakeSubscription<Owner, &detail::Held<Member, Owner>,
                                    &detail::AsListener<Listener, Owner>>();
}

}  // namespace engine
