#include "car/timer.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace car {

void Timer::StartTimer() {
    initTime = static_cast<float>(GetTime().RealtimeSinceStartup());
}

void Timer::StopTimer() {
    if (timerDisabled) return;
    const float elapsed = static_cast<float>(GetTime().RealtimeSinceStartup()) - initTime;
    // Fixed notation gives the shortest digits that read back the same float, never an exponent.
    // The longest such float text (a subnormal with its sign) is 48 characters.
    std::array<char, 64> text;
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), elapsed, std::chars_format::fixed)
            .ptr;
    engine::Log::Info(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
    timerDisabled = true;
}

}  // namespace car
