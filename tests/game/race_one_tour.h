#pragma once

// What several tests of the whole game play and read: race 1 won as a player wins it, and saves
// of progress a player has made.

namespace game::testing {

/// A finger that picks race 1 in the menu, closes its hint card, launches in the green and shifts
/// in the green of each gear: a win whose results show from about 20 s of game time.
inline constexpr char kRaceOneWin[] =
    "0.5 tap StageCarousel\n"
    "1.2 tap RaceButton1\n"
    "2.01 tap StartMenuClose\n"
    "6.1 press ThrottleButton\n"
    "7.7 release ThrottleButton\n"
    "8.9 tap UpshiftButton\n"
    "11.25 tap UpshiftButton\n"
    "14.8 tap UpshiftButton\n";

/// The save after race 1 is won, and once every race is.
inline constexpr char kRaceOneWonSave[] =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
    R"({"stage_id":1,"race_id":2,"state":2},{"stage_id":1,"race_id":3,"state":1},)"
    R"({"stage_id":1,"race_id":4,"state":1},{"stage_id":1,"race_id":5,"state":1},)"
    R"({"stage_id":1,"race_id":6,"state":1}]}})";
inline constexpr char kAllWonSave[] =
    R"({"gameProgress":{"levelsData":[{"stage_id":1,"race_id":1,"state":3},)"
    R"({"stage_id":1,"race_id":2,"state":3},{"stage_id":1,"race_id":3,"state":3},)"
    R"({"stage_id":1,"race_id":4,"state":3},{"stage_id":1,"race_id":5,"state":3},)"
    R"({"stage_id":1,"race_id":6,"state":3}]}})";

}  // namespace game::testing
