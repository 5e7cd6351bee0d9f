#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace framework {

/// The subscribers of one kind of an event, in subscription order, with the snapshot that the
/// latest raise walks. Duplicates are allowed.
///
/// A snapshot is a copy of the entries as they were when it was taken, made lazily: it shares
/// the entries until they next change and only then gets its own copy, in storage it keeps
/// between raises. A raise of an unchanged list therefore copies and allocates nothing.
template <class Entry>
class SubscriberList {
public:
    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    /// Appends; an entry added twice is called twice. inRaise: a raise of the owning event is
    /// under way, so the snapshot may still be walked.
    void Add(Entry entry, bool inRaise) {
        DetachSnapshot(inRaise);
        entries_.push_back(entry);
    }

    /// Removes the first entry equal to this one; does nothing when there is none.
    void Remove(Entry entry, bool inRaise) {
        const auto it = std::find(entries_.begin(), entries_.end(), entry);
        if (it == entries_.end()) return;
        DetachSnapshot(inRaise);
        entries_.erase(it);
    }

    /// How many entries the list holds now.
    std::size_t Size() const { return entries_.size(); }

    /// Replaces the snapshot with the current entries.
    void TakeSnapshot() {
        snapshot_ = {entries_.data(), entries_.size()};
        sharesEntries_ = true;
    }

    /// Calls call(entry) for each snapshot entry from the front.
    template <class Call>
    void CallSnapshot(Call&& call) {
        // Careful: while an entry runs, a nested raise may replace the snapshot and a change of
        // the entries may move it, so the snapshot and its length are read anew at every step and
        // each entry is copied out before it is called.
        for (std::size_t i = 0; i < snapshot_.size; ++i) {
            const Entry entry = snapshot_.data[i];
            call(entry);
        }
    }

private:
    struct View {
        const Entry* data = nullptr;
        std::size_t size = 0;
    };

    // Before the entries change, a snapshot that still shares them takes its own copy. Outside
    // every raise of the event nobody can see the snapshot before the next raise replaces it, so
    // it is simply let go: subscribing and unsubscribing outside a raise allocate nothing.
    void DetachSnapshot(bool inRaise) {
        if (!sharesEntries_) return;
        if (!inRaise) {
            snapshot_ = {};
            sharesEntries_ = false;
            return;
        }
        copy_ = entries_;
        snapshot_ = {copy_.data(), copy_.size()};
        sharesEntries_ = false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> copy_;  // the snapshot's own storage once detached
    View snapshot_;            // either entries_ or copy_
    bool sharesEntries_ = false;
};

}  // namespace framework
