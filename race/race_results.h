#pragma once

#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "race/race_result.h"

namespace race {

/// The finishing list of the race being run, fastest first. A data asset: it outlives the race
/// scene and is emptied when the next race starts.
class RaceResults : public engine::Asset {
public:
    /// Sorted by ascending time; equal times keep the order they were added in.
    std::vector<RaceResult> results;

    explicit RaceResults(std::string name = {});

    /// Appends an entry, then sorts the whole list by time, keeping ties in adding order.
    void AddResult(const std::string& carName, float time, bool isPlayerCar);
    /// Empties the list.
    void ResetResults() { results.clear(); }
    /// The entry at position 0; throws std::out_of_range on an empty list.
    const RaceResult& GetFastestResult() const;
    /// The entry at position 1 (the slower car of a two-car race, not the last of a longer list);
    /// throws std::out_of_range on a list of fewer than two.
    const RaceResult& GetSlowestResult() const;

private:
    const RaceResult& At(size_t position, const char* what) const;
};

}  // namespace race
