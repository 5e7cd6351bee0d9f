/*
 * Checks the two-car time slip in two layers. The first tests call SlipRows on hand-filled
 * race::RaceSlips and compare the label, player and opponent texts, with no scene involved. The
 * TimeSlipTest fixture then builds a UI_TimeSlip panel in a headless scene and drives it with
 * Open, Close and simulated frames. FillFinishedRace supplies the race to both layers, and the
 * panel test takes its expected lines from SlipRows, so the exact wording is pinned down by the
 * first layer alone.
 */
#include "hud/ui_time_slip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "hud/time_slip_rows.h"
#include "tests/hud/time_readouts.h"
#include "tests/param_name.h"

namespace hud {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in hud itself and not in the
// unnamed namespace below. A failed match then prints readable rows.
void PrintTo(const SlipRow& row, std::ostream* os) {
    *os << "{" << row.label << " | " << row.player << " | " << row.opponent << "}";
}

namespace {

using car::LaunchJudgement;
using car::ShiftJudgement;
using ::testing::ElementsAre;

// A finished race: the player launched well and shifted three times, the opponent drew a shift
// point in each of its four gears and used three.
void FillFinishedRace(race::RaceSlips& slips) {
    race::TimeSlip& you = slips.player;
    // In row order: 60 feet, 330 feet, 1/8 mile, 1000 feet, 1/4 mile. The first, 1.316, must read
    // 01.32.
    you.markTimes = {1.316f, 3.65f, 5.617f, 7.233f, 8.617f};
    you.finishMetres = 600.0f;
    you.finishTime = 11.0667f;
    you.trapSpeed = 173.06f;
    you.topSpeed = 173.5f;  // as the readout rounds it: half to even
    you.launch = LaunchJudgement::Perfect;
    you.launchRPM = 5733.3f;
    // The first number is the gear left, so gear 1 becomes the row SHIFT 1-2 AT; the third is the
    // engine speed shown beside the judgement. The second number appears in no row.
    you.shifts = {{1, 1.53f, 7700.0f, ShiftJudgement::Perfect},
                  {2, 3.9f, 7300.4f, ShiftJudgement::Early},
                  {3, 7.5f, 8000.0f, ShiftJudgement::Late}};
    race::TimeSlip& them = slips.opponent;
    them.markTimes = {2.45f, 4.917f, 6.933f, 8.633f, 10.05f};
    them.finishMetres = 600.0f;
    them.finishTime = 12.6166f;
    them.trapSpeed = 165.5f;
    them.topSpeed = 165.5f;
    them.reaction = 0.7208f;
    them.shifts = {{1, 2.0f, 6720.4f, ShiftJudgement::Early},
                   {2, 4.0f, 6823.0f, ShiftJudgement::Early},
                   {3, 6.5f, 6863.0f, ShiftJudgement::Early}};
    // One entry more than the shifts above: gear 4 must give an AI AIMED 4-5 AT row although no
    // SHIFT 4-5 AT row exists.
    them.drawnShiftPoints = {{1, 6702.2f}, {2, 6811.0f}, {3, 6859.0f}, {4, 6757.0f}};
}

TEST(SlipRowsTest, ShowBothCarsSideBySide) {
    race::RaceSlips slips;
    FillFinishedRace(slips);
    // ElementsAre fixes the order and the number of rows as well as their text: ten fixed rows,
    // three shifts and four aimed points make 17.
    EXPECT_THAT(
        SlipRows(slips),
        ElementsAre(
            SlipRow{"REACTION TIME", "-", "0.72 s"}, SlipRow{"LAUNCH AT", "5733 PERFECT", "-"},
            SlipRow{"60 FEET", "01.32", "02.45"}, SlipRow{"330 FEET", "03.65", "04.92"},
            SlipRow{"1/8 MILE", "05.62", "06.93"}, SlipRow{"1000 FEET", "07.23", "08.63"},
            SlipRow{"1/4 MILE", "08.62", "10.05"}, SlipRow{"FINISH", "11.07", "12.62"},
            SlipRow{"FINISH SPEED", "173 km/h", "166 km/h"},
            SlipRow{"TOP SPEED", "174 km/h", "166 km/h"},
            SlipRow{"SHIFT 1-2 AT", "7700 PERFECT", "6720 EARLY"},
            SlipRow{"SHIFT 2-3 AT", "7300 EARLY", "6823 EARLY"},
            SlipRow{"SHIFT 3-4 AT", "8000 LATE", "6863 EARLY"},
            SlipRow{"AI AIMED 1-2 AT", "-", "6702"}, SlipRow{"AI AIMED 2-3 AT", "-", "6811"},
            SlipRow{"AI AIMED 3-4 AT", "-", "6859"}, SlipRow{"AI AIMED 4-5 AT", "-", "6757"}));
}

class SlipRowsReadout : public ::testing::TestWithParam<testing::TimeReadout> {};

// Every time on the slip reads as the results rows do; the finish row and a mark's row here.
TEST_P(SlipRowsReadout, ShowEachTimeRoundedToTheHundredth) {
    race::RaceSlips slips;
    // The same value goes into one mark of the player and the finish of the opponent, so one case
    // covers both columns and both kinds of time row.
    slips.player.markTimes[0] = GetParam().seconds;
    slips.opponent.finishTime = GetParam().seconds;
    const std::vector<SlipRow> rows = SlipRows(slips);
    // The rows are picked by index, so the label is asserted first; a row inserted above would
    // otherwise have the wrong text compared.
    ASSERT_EQ(rows[2].label, "60 FEET");
    EXPECT_EQ(rows[2].player, GetParam().RowText());
    ASSERT_EQ(rows[7].label, "FINISH");
    EXPECT_EQ(rows[7].opponent, GetParam().RowText());
}

INSTANTIATE_TEST_SUITE_P(Table, SlipRowsReadout, ::testing::ValuesIn(testing::kTimeReadouts),
                         redline_testing::PrintedName{});

// A car short of a distance or of the line shows nothing there; the shift lines cover the gears
// either car left, each car showing a dash where it did not shift.
TEST(SlipRowsTest, ShowADashWhereACarHasNothing) {
    race::RaceSlips slips;
    slips.player.markTimes[0] = 1.5f;
    slips.player.topSpeed = 80.2f;
    slips.player.launch = LaunchJudgement::TooMuch;
    slips.player.launchRPM = 8000.0f;
    // The cars left different gears, 2 here and 1 for the opponent, so the shift rows must be the
    // union of both lists, in gear order.
    slips.player.shifts = {{2, 3.0f, 7000.0f, ShiftJudgement::Perfect}};
    slips.opponent.launch = std::nullopt;
    slips.opponent.shifts = {{1, 2.0f, 6000.0f, ShiftJudgement::Early}};
    const std::vector<SlipRow> rows = SlipRows(slips);
    // Ten fixed rows plus one for each of the two gears left; with no drawn shift points there are
    // no AI AIMED rows. Asserted, since the lines below index up to 11.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], (SlipRow{"REACTION TIME", "-", "-"}));
    EXPECT_EQ(rows[1], (SlipRow{"LAUNCH AT", "8000 OVER-REV", "-"}));
    EXPECT_EQ(rows[2], (SlipRow{"60 FEET", "01.50", "-"}));
    EXPECT_EQ(rows[7], (SlipRow{"FINISH", "-", "-"}));
    EXPECT_EQ(rows[8], (SlipRow{"FINISH SPEED", "-", "-"}));
    // Top speed is the exception to the dashes: the opponent's was never set and still reads as a
    // number, 0 km/h.
    EXPECT_EQ(rows[9], (SlipRow{"TOP SPEED", "80 km/h", "0 km/h"}));
    EXPECT_EQ(rows[10], (SlipRow{"SHIFT 1-2 AT", "-", "6000 EARLY"}));
    EXPECT_EQ(rows[11], (SlipRow{"SHIFT 2-3 AT", "7000 PERFECT", "-"}));
}

// The panel and its three columns on a canvas group of its own, hidden until opened.
class TimeSlipTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    // The slips are filled before the scene loads. LoadSceneNow runs the builder, which sets
    // group_ and slip_, and the one frame after it lets the panel reach its closed state, which
    // the builder itself does not set.
    TimeSlipTest() : driver_(kFrame) {
        FillFinishedRace(slips_);
        driver_.GetApp().RegisterScene("Results", [this](engine::Scene& s) {
            engine::SceneObject& panel = s.CreateObject("Time Slip");
            group_ = &panel.AddComponent<engine::CanvasGroup>();
            slip_ = &panel.AddComponent<UI_TimeSlip>();
            slip_->_raceSlips = &slips_;
            slip_->_raceResults = &results_;
            slip_->labelsText = &Text(s, panel, "Labels");
            slip_->playerText = &Text(s, panel, "Player");
            slip_->opponentText = &Text(s, panel, "Opponent");
            slip_->playerNameText = &Text(s, panel, "Player Name");
            slip_->opponentNameText = &Text(s, panel, "Opponent Name");
        });
        driver_.GetApp().LoadSceneNow("Results");
        driver_.RunFrames(1);
    }

    static engine::Text& Text(engine::Scene& s, engine::SceneObject& panel, const char* name) {
        return s.CreateObject(name, &panel).AddComponent<engine::Text>();
    }
    // The n-th line of a column.
    static std::string Line(const engine::Text* column, int n) {
        // Works on a copy, cutting one leading line per step. Past the last line find gives npos,
        // npos + 1 wraps to 0 and nothing is erased, so a too large n returns the last line again:
        // "a\nb" with n = 5 gives "b".
        std::string text = column->GetText();
        for (int i = 0; i < n; ++i) text.erase(0, text.find('\n') + 1);
        return text.substr(0, text.find('\n'));
    }

    // The panel holds pointers to these two. Members are destroyed in reverse order, so declaring
    // them before driver_ keeps them alive until the scene is gone.
    race::RaceSlips slips_;
    race::RaceResults results_;
    engine::HeadlessDriver driver_;
    engine::CanvasGroup* group_ = nullptr;
    UI_TimeSlip* slip_ = nullptr;
};

TEST_F(TimeSlipTest, OpensFilledAndClosesAgainLettingThePointerThroughWhileClosed) {
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts);
    EXPECT_FALSE(group_->interactable);

    // Added after the scene has loaded and run a frame, so the names checked below must be read
    // when the panel opens, not when it starts.
    results_.AddResult("YOU", 11.0667f, true);
    results_.AddResult("POLICE", 12.6166f, false);
    slip_->Open();
    EXPECT_TRUE(slip_->IsOpen());
    // The pointer flags are checked before any frame runs: they switch with Open itself, while the
    // alpha needs the fade.
    EXPECT_TRUE(group_->blocksRaycasts);
    EXPECT_TRUE(group_->interactable);
    // One frame beyond the fade, so that rounding in the summed frame times cannot leave it just
    // short of its end.
    driver_.RunFor(UI_TimeSlip::kFadeDuration + kFrame);
    EXPECT_EQ(group_->alpha, 1.0f);
    // One line per row in every column, so that each row reads across.
    const std::vector<SlipRow> rows = SlipRows(slips_);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        EXPECT_EQ(Line(slip_->labelsText, i), rows[i].label);
        EXPECT_EQ(Line(slip_->playerText, i), rows[i].player);
        EXPECT_EQ(Line(slip_->opponentText, i), rows[i].opponent);
    }
    // 17 rows need 16 line breaks, with none at the end. Line repeats the last line when asked for
    // too many, so the loop above could not notice a column that is too short by its count alone.
    EXPECT_EQ(
        std::count(slip_->playerText->GetText().begin(), slip_->playerText->GetText().end(), '\n'),
        static_cast<long>(rows.size()) - 1);
    EXPECT_EQ(slip_->playerNameText->GetText(), "YOU");
    EXPECT_EQ(slip_->opponentNameText->GetText(), "POLICE");

    slip_->Close();
    EXPECT_FALSE(slip_->IsOpen());
    // Closing gives the pointer back at once, while the panel is still visible and fading.
    EXPECT_FALSE(group_->blocksRaycasts);
    driver_.RunFor(UI_TimeSlip::kFadeDuration + kFrame);
    EXPECT_EQ(group_->alpha, 0.0f);
}

// Closed halfway through its fade-in, it fades out from where it got to, and stays out.
TEST_F(TimeSlipTest, ACloseDuringTheFadeInWins) {
    slip_->Open();
    // Two frames are 0.1 s; the two checks below make sure this really falls inside the fade, or
    // the test would prove nothing.
    driver_.RunFrames(2);
    const float halfway = group_->alpha;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    slip_->Close();
    // Far longer than the two frames already run, so a fade-in still running beside the fade-out
    // would have time to raise the alpha again.
    driver_.RunFor(1.0);
    EXPECT_EQ(group_->alpha, 0.0f);
}

}  // namespace
}  // namespace hud
