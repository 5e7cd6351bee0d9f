#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/asset.h"
#include "engine/core/delegate.h"
#include "framework/subscriber_list.h"

namespace framework {

/// A data asset holding an authored collection (baseCollection) and a working copy made on its
/// first use, announcing every addition, removal and change of the copy to its subscribers.
/// The copy copies each element: elements that are pointers to engine objects (assets,
/// components, scene objects) are shared, plain records are duplicated, so a change made through
/// the working copy never reaches the authored content.
///
/// Notifications walk snapshots like event raises: an action subscribed during a notification
/// is first called by the next one, one unsubscribed during it is still called by it.
template <class CollectionType, class Type>
class Collection : public engine::Asset {
public:
    /// The authored content; nothing changes it at run time.
    CollectionType baseCollection;

    /// Number of elements of the working copy.
    int Count() const {
        InitCollectionIfNotInited();
        return static_cast<int>(collection_.size());
    }
    /// Always false: the working copy can be changed.
    bool IsReadOnly() const {
        InitCollectionIfNotInited();
        return false;
    }

    /// Appends, then notifies the add and the change.
    void Add(Type item) {
        InitCollectionIfNotInited();
        collection_.insert(collection_.end(), item);
        AddRaise(item);
    }
    /// Removes the first equal element and notifies; false, raising nothing, when there is none.
    bool Remove(Type item) {
        InitCollectionIfNotInited();
        const auto it = std::find(collection_.begin(), collection_.end(), item);
        if (it == collection_.end()) return false;
        collection_.erase(it);
        RemoveRaise(item);
        return true;
    }
    /// Notifies the removal of each element, all still present, then empties the copy. A remove
    /// handler must not add or remove elements meanwhile: one that does stops the walk with
    /// std::logic_error, the copy left as the handlers made it.
    void Clear() {
        InitCollectionIfNotInited();
        const std::size_t count = collection_.size();
        // Walked by position and each element copied out, since a handler may move the storage.
        for (std::size_t i = 0; i < count; ++i) {
            const Type element = *std::next(collection_.begin(), static_cast<std::ptrdiff_t>(i));
            RemoveRaise(element);
            if (collection_.size() != count) {
                std::string message = "Clear of the collection \"";
                message.append(Name()).append(
                    "\": a remove handler added or removed elements, so the rest was not told");
                throw std::logic_error(message);
            }
        }
        collection_.clear();
    }
    /// Whether an equal element is present.
    bool Contains(engine::Param<Type> item) const {
        InitCollectionIfNotInited();
        return std::find(collection_.begin(), collection_.end(), item) != collection_.end();
    }
    /// Copies the elements into array from arrayIndex on; throws std::out_of_range when they do
    /// not fit, copying nothing.
    void CopyTo(std::span<Type> array, int arrayIndex) const {
        InitCollectionIfNotInited();
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
            array.size() - static_cast<std::size_t>(arrayIndex) < collection_.size())
            throw std::out_of_range("Collection::CopyTo: destination too small");
        std::copy(collection_.begin(), collection_.end(), array.begin() + arrayIndex);
    }

    /// Adds the item unless an equal one is present.
    void AddIfNotContain(Type item) {
        if (!Contains(item)) Add(std::move(item));
    }
    /// Removes the first equal element, if any.
    void RemoveIfContains(Type item) {
        if (Contains(item)) Remove(std::move(item));
    }

    /// Enumerates the working copy.
    auto begin() const {
        InitCollectionIfNotInited();
        return collection_.cbegin();
    }
    auto end() const {
        InitCollectionIfNotInited();
        return collection_.cend();
    }

    // Subscriptions never initialise the working copy; duplicates are allowed and a removal takes
    // the first equal action, ignoring an absent one.

    /// Subscribes an action to every change.
    void AddOnChangeListener(engine::Action<> action) { changeActions_.Add(action, raising_ > 0); }
    /// Unsubscribes the first equal change action.
    void RemoveOnChangeListener(engine::Action<> action) {
        changeActions_.Remove(action, raising_ > 0);
    }
    /// Subscribes an action to every addition.
    void AddOnAddListener(engine::Action<Type> listener) {
        addActions_.Add(listener, raising_ > 0);
    }
    /// Unsubscribes the first equal add action.
    void RemoveOnAddListener(engine::Action<Type> listener) {
        addActions_.Remove(listener, raising_ > 0);
    }
    /// Subscribes an action to every removal.
    void AddOnRemoveListener(engine::Action<Type> listener) {
        removeActions_.Add(listener, raising_ > 0);
    }
    /// Unsubscribes the first equal remove action.
    void RemoveOnRemoveListener(engine::Action<Type> listener) {
        removeActions_.Remove(listener, raising_ > 0);
    }

protected:
    using engine::Asset::Asset;

    /// Makes the working copy from baseCollection on the first use after loading.
    void InitCollectionIfNotInited() const {
        // Logically const: until then the collection holds its authored content.
        if (inited_) [[likely]]
            return;
        inited_ = true;
        collection_ = baseCollection;
    }

    /// Calls every change action.
    void ChangeRaise() {
        const RaiseScope scope(raising_);
        changeActions_.TakeSnapshot();
        changeActions_.CallSnapshot([](const engine::Action<>& action) { action(); });
    }
    /// Calls every add action with t, then the change actions.
    void AddRaise(engine::Param<Type> t) {
        {
            const RaiseScope scope(raising_);
            addActions_.TakeSnapshot();
            addActions_.CallSnapshot([&](const engine::Action<Type>& action) { action(t); });
        }
        ChangeRaise();
    }
    /// Calls every remove action with t, then the change actions.
    void RemoveRaise(engine::Param<Type> t) {
        {
            const RaiseScope scope(raising_);
            removeActions_.TakeSnapshot();
            removeActions_.CallSnapshot([&](const engine::Action<Type>& action) { action(t); });
        }
        ChangeRaise();
    }

    /// The working copy; meaningful once initialised.
    CollectionType& WorkingCollection() const { return collection_; }
    /// Marks the collection as initialised without copying baseCollection.
    void MarkInited() { inited_ = true; }

private:
    // Counts the notifications under way, also when a handler throws, so that subscription
    // changes during one keep the snapshots it walks.
    class RaiseScope {
    public:
        explicit RaiseScope(int& raising) : raising_(raising) { ++raising_; }
        ~RaiseScope() { --raising_; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        int& raising_;
    };

    mutable CollectionType collection_;
    mutable bool inited_ = false;
    int raising_ = 0;
    SubscriberList<engine::Action<>> changeActions_;
    SubscriberList<engine::Action<Type>> addActions_;
    SubscriberList<engine::Action<Type>> removeActions_;
};

}  // namespace framework
