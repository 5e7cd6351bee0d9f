#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/collection.h"

namespace framework {

/// A collection asset kept in order, with access by position. Positions out of range throw
/// std::out_of_range before anything changes or is raised.
template <class T>
class ListCollection : public Collection<std::vector<T>, T> {
public:
    /// The working list itself; changes made directly on it raise nothing.
    std::vector<T>& Value() {
        this->InitCollectionIfNotInited();
        return this->WorkingCollection();
    }
    /// Notifies the removal of each element of the working list, all still present, empties it
    /// and adopts list; the adopted elements raise nothing. Before the first use there is no
    /// working list: nothing is removed and baseCollection is never copied.
    void SetValue(std::vector<T> list) {
        std::vector<T>& current = this->WorkingCollection();
        this->MarkInited();
        for (std::size_t i = 0; i < current.size(); ++i) {
            const T element = current[i];
            this->RemoveRaise(element);
        }
        current = std::move(list);
    }

    /// The element at index.
    const T& At(int index) const {
        this->InitCollectionIfNotInited();
        return this->WorkingCollection().at(Position(index));
    }
    /// Replaces the element at index, then notifies a change only.
    void SetAt(int index, T item) {
        this->InitCollectionIfNotInited();
        this->WorkingCollection().at(Position(index)) = item;
        this->ChangeRaise();
    }
    /// The position of the first equal element, or -1.
    int IndexOf(engine::Param<T> item) const {
        this->InitCollectionIfNotInited();
        const std::vector<T>& list = this->WorkingCollection();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return static_cast<int>(i);
        return -1;
    }
    /// Inserts at index (0 to Count), then notifies the add and the change.
    void Insert(int index, T item) {
        this->InitCollectionIfNotInited();
        std::vector<T>& list = this->WorkingCollection();
        const std::size_t at = Position(index);
        if (at > list.size()) throw std::out_of_range("ListCollection::Insert: index out of range");
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
        this->AddRaise(item);
    }
    /// Notifies the removal of the element at index while it is still present, then removes it.
    void RemoveAt(int index) {
        this->InitCollectionIfNotInited();
        std::vector<T>& list = this->WorkingCollection();
        const std::size_t at = Position(index);
        const T element = list.at(at);
        this->RemoveRaise(element);
        // Checked again: a handler may have shortened the list.
        if (at >= list.size())
            throw std::out_of_range("ListCollection::RemoveAt: index out of range");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }

protected:
    using Collection<std::vector<T>, T>::Collection;

private:
    // A negative index becomes a position that no list reaches, so that the range checks reject it.
    static std::size_t Position(int index) {
        return index < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(index);
    }
};

}  // namespace framework
