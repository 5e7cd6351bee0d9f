#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game/run_heading.h"

namespace game {
namespace {

// Sets TZ for one test and puts the old value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", previous_.c_str(), 1);
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::string previous_;
};

// The same moment reads the same wherever the player is: a log's runs sort by their headings.
TEST(RunHeadingTest, NamesTheProgramItsVersionAndTheStartInUniversalTime) {
    const auto start = std::chrono::system_clock::from_time_t(1000000000);
    for (const char* zone : {"UTC0", "XYZ-5", "ABC+11"}) {
        const TimeZone here(zone);
        EXPECT_EQ(RunHeading(start),
                  std::string("redline ") + kVersion + ", run started 2001-09-09 01:46:40 UTC")
            << zone;
    }
}

}  // namespace
}  // namespace game
