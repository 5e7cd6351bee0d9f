#include "hud/ui_stage_complete.h"

#include <cmath>
#include <string>

#include "career/career.h"
#include "engine/core/app.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "hud/cash_text.h"
#include "hud/time_text.h"
#include "progress/current_stage.h"
#include "progress/race_records.h"

namespace hud {
namespace {

// Summed in whole hundredths, each race's rounded as its row rounds it, so that the total never
// drifts from the times the player saw. A race without a record (records.json lost) leaves no
// total to show.
std::string TotalTime(engine::App& app, const progress::StageSettings& stage) {
    progress::RaceRecords& records = app.Service<progress::RaceRecords>();
    double hundredths = 0.0;
    for (std::int32_t race = 1; race <= stage.raceCount; ++race) {
        const progress::RaceRecords::Record* record = records.Find(stage.stage_id, race);
        if (!record) return "--.-- s";
        hundredths += std::round(static_cast<double>(record->bestTime) * 100.0);
    }
    const auto total = static_cast<float>(hundredths / 100.0);
    std::string text;
    AppendWholeSeconds(text, total, 2);
    text.push_back('.');
    AppendHundredths(text, total);
    return text.append(" s");
}

}  // namespace

void UI_StageComplete::Show(std::int32_t stageId) {
    const progress::StageSettings* stage = GetApp().Service<progress::CurrentStage>().Find(stageId);
    if (!stage) return;
    if (titleText) titleText->SetText(stage->title);
    if (timeText) timeText->SetText("TOTAL TIME " + TotalTime(GetApp(), *stage));
    if (earningsText)
        earningsText->SetText("EARNED " +
                              CashText(GetApp().Service<career::Career>().StageEarnings(stageId)));
    if (moment) moment->SetActive(true);
}

void UI_StageComplete::Dismiss() {
    if (moment) moment->SetActive(false);
}

}  // namespace hud
