#include "quests/progress_text.h"

#include "engine/core/number_format.h"

namespace quests {

void AppendProgressPercent(std::string& out, float fraction) {
    // A percentage up to "100.0" fits the string's inline storage: nothing is allocated.
    const std::string tenths = engine::FormatFixed(fraction * 100.0f, 1);
    const bool wholeNumber = tenths.ends_with(".0");
    out.append(tenths, 0, wholeNumber ? tenths.size() - 2 : tenths.size());
    out.push_back('%');
}

}  // namespace quests
