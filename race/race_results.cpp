#include "race/race_results.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace race {

RaceResults::RaceResults(std::string name) : engine::Asset(std::move(name)) {
    // One entry per car of a two-car race: the finish frames then never grow the list.
    results.reserve(2);
}

void RaceResults::AddResult(const std::string& carName, float time, bool isPlayerCar) {
    results.emplace_back(carName, time, isPlayerCar);
    // A stable insertion sort: the same order as a stable sort, with no temporary buffer, so a
    // finish allocates nothing; the list holds two entries in a race.
    for (size_t i = 1; i < results.size(); ++i)
        for (size_t j = i; j > 0 && results[j - 1].time > results[j].time; --j)
            std::swap(results[j - 1], results[j]);
}

const RaceResult& RaceResults::GetFastestResult() const {
    return At(0, "fastest");
}

const RaceResult& RaceResults::GetSlowestResult() const {
    return At(1, "slowest");
}

const RaceResult& RaceResults::At(size_t position, const char* what) const {
    if (position >= results.size()) {
        std::string message = "RaceResults \"";
        message.append(Name()).append("\" holds ").append(std::to_string(results.size()));
        message.append(" entries, too few for a ").append(what).append(" result");
        throw std::out_of_range(message);
    }
    return results[position];
}

}  // namespace race
