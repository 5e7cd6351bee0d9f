// The workshop as a player uses it: reached from the stage card and left by its BACK, the
// mechanic's dialogue selling the upgrades, and her jobs, which races advance and which pay once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "car/drive_judgement.h"
#include "career/career.h"
#include "career/economy_settings.h"
#include "career/pay.h"
#include "career/race_outcome.h"
#include "engine/backend/headless/headless_driver.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/bool_variable.h"
#include "framework/game_event.h"
#include "framework/raise_observer.h"
#include "game/play/input_script.h"
#include "game/play/play_session.h"
#include "game/workshop/job_board.h"
#include "game/workshop/job_list.h"
#include "game/workshop/workshop_counter.h"
#include "quests/quest.h"
#include "quests/quest_event.h"
#include "quests/task.h"
#include "race/race_results.h"
#include "race/time_slip.h"
#include "tests/engine/services/temp_folder.h"
#include "tests/game/play_fixture.h"
#include "tests/game/race_one_tour.h"
#include "tests/param_name.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A career of the given cash and levels (engine, gearbox, launch) and finished jobs.
std::string CareerFile(int cash, int engine, int gearbox, int launch, const char* jobs = "") {
    // The jobs text goes between the brackets as it stands, so a caller must bring its own quotes
    // and commas; left out, it makes an empty list. CareerFile(100, 0, 0, 0) gives cash 100, three
    // zero levels, and no jobs or stages.
    std::ostringstream out;
    out << R"({"cash": )" << cash << R"(, "upgrades": {"engine": )" << engine << R"(, "gearbox": )"
        << gearbox << R"(, "launch": )" << launch << R"(}, "jobs": [)" << jobs
        << R"(], "stages": []})";
    return out.str();
}

// Talk to Mara and take the hub's answer: 0 upgrades, 1 work.
std::string ToHubAnswer(int answer) {
    // The taps sit 0.3 s apart and end at 1.2 s, so the tests look at the answers at 1.4 s and go
    // on with their own tap at 1.5 s. Moving a time here shifts what those checks see.
    return "0.3 tap TalkButton\n0.6 tap ContinueButton\n0.9 tap Answer" + std::to_string(answer) +
           "\n1.2 tap ContinueButton\n";
}

// The game on a 1080 x 2340 screen in a data folder of the test's own, played by a script. A
// restart is a second run of the game on the same folder, with the data loaded afresh.
class WorkshopTest : public ::testing::Test {
protected:
    void Start(const char* scene, const std::string& input, const std::string& career = "") {
        // Written before the assets and the session are made, so that the run starts from it. An
        // empty career leaves the folder as the last run left it, which is what makes a second
        // Start a restart.
        if (!career.empty()) engine::testing::WriteText(data_.Path() + "/career.json", career);
        // Torn down in the reverse of the order they are built: the session was handed the app and
        // the database, so it goes first, then the app, and the old database is replaced when
        // neither is left.
        session_.reset();
        driver_.reset();
        db_ = std::make_unique<engine::AssetDatabase>();
        const PlaySettings options = testing::PlayOptions(scene, data_);
        LoadPlayAssets(options, *db_);
        driver_ = std::make_unique<engine::HeadlessDriver>(1.0f / 60.0f);
        std::istringstream in(input);
        session_ = std::make_unique<PlaySession>(driver_->GetApp(), *db_, options,
                                                 ParseInputScript(in, "input"));
    }
    ~WorkshopTest() override {
        session_.reset();
        driver_.reset();
    }

    // The argument is a time on the app's clock, not a length: RunUntil(0.6) and then
    // RunUntil(1.3) runs another 0.7 s. A time already reached runs no frame. Start makes a new
    // driver, so the tests count from zero again after it.
    void RunUntil(double seconds) {
        while (driver_->GetApp().GetTime().TimeSinceStart() < seconds) {
            session_->BeforeFrame();
            driver_->RunFrames(1);
        }
    }
    std::string SceneName() { return driver_->GetApp().ActiveScene()->Name(); }
    engine::SceneObject* Find(const char* name) {
        return driver_->GetApp().ActiveScene()->Find(name);
    }
    std::string TextOf(const char* name) {
        engine::SceneObject* object = Find(name);
        // A missing object gives a text with its name, so a failed comparison says which one was
        // looked for instead of crashing on null.
        return object ? object->GetComponent<engine::Text>()->GetText()
                      : "(no " + std::string(name) + ")";
    }
    // Each answer button's label, "_" for one not shown.
    std::string Answers() {
        std::string all;
        for (int i = 0; i < 4; ++i) {
            // The place in the result is the button's number, so a hidden answer keeps its slot:
            // "_|b|c|d" means that Answer0 is not shown and Answer1 reads b. Find has to return
            // hidden buttons too, as the pointer is used unchecked.
            const engine::SceneObject* button = Find(("Answer" + std::to_string(i)).c_str());
            if (i) all.append("|");
            all.append(button->ActiveInHierarchy()
                           ? button->FindChild("Label")->GetComponent<engine::Text>()->GetText()
                           : "_");
        }
        return all;
    }
    // Reads the running game's career, not the file, and returns a copy, so each check has to call
    // it again to see a later change.
    career::Career::State Career() { return driver_->GetApp().Service<career::Career>().Current(); }
    template <class T>
    T& Asset(const char* name) {
        // The reference belongs to the current database. Start replaces that, so an asset must be
        // fetched again by name after a restart.
        return db_->Get<T>(name);
    }

    engine::LogCapture log_;
    // One folder for the whole test, however many times Start is called: this is how the second
    // run finds what the first one saved.
    testing::TempDataFolder data_{"redline_workshop"};
    // Declared ahead of the driver and the session because members are destroyed in reverse order,
    // which keeps the assets alive until both are gone.
    std::unique_ptr<engine::AssetDatabase> db_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::unique_ptr<PlaySession> session_;
};

// --- The way in and out -------------------------------------------------------------------------

TEST_F(WorkshopTest, TheStageCardsWorkshopButtonOpensTheWorkshopAndItsBackReturnsToTheCard) {
    Start("MENU_Scene",
          "0.3 tap WorkshopButton\n1.0 tap WorkshopBackButton\n1.5 tap StageCarousel\n");
    // Stops between two taps, 0.3 s and 1.0 s, so that the workshop is seen before BACK leaves it.
    RunUntil(0.6);
    EXPECT_EQ(SceneName(), "WORKSHOP_Scene");
    RunUntil(1.3);
    ASSERT_EQ(SceneName(), "MENU_Scene");
    const auto* panel = Find("StagePanel")->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(panel->alpha, 1.0f);
    EXPECT_TRUE(panel->interactable);
    // The stage card takes its tap again: the race grid comes.
    RunUntil(2.5);
    EXPECT_EQ(Find("RaceGrid")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(WorkshopTest, TheWorkshopShowsTheCashAndEachUpgradesLevel) {
    // The three levels differ, so a readout that swapped two upgrades would fail.
    Start("WORKSHOP_Scene", "", CareerFile(1234567, 1, 0, 3));
    RunUntil(0.1);
    EXPECT_EQ(TextOf("CashText"), "CASH $1,234,567");
    EXPECT_EQ(TextOf("UpgradeLevels"), "ENGINE 1/3   GEARBOX 0/3   LAUNCH 3/3");
}

// --- Upgrades -----------------------------------------------------------------------------------

struct SaleCase {
    const char* name;
    std::string career;
    int answer;  // 0 engine, 1 gearbox, 2 launch
    int cashAfter;
    career::UpgradeLevels levelsAfter;
    const char* line;  // what Mara says
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SaleCase.
void PrintTo(const SaleCase& c, std::ostream* os) {
    *os << c.name;
}

// WorkshopTest is already a plain Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class Sale : public WorkshopTest, public ::testing::WithParamInterface<SaleCase> {};

// Choosing an upgrade in the dialogue buys it, cash and level together, or Mara says why not.
TEST_P(Sale, BuysTheNextLevelAtItsPriceOrSaysWhyNot) {
    const SaleCase& c = GetParam();
    Start("WORKSHOP_Scene", ToHubAnswer(0) + "1.5 tap Answer" + std::to_string(c.answer) + "\n",
          c.career);
    RunUntil(1.4);
    // An assertion, since without the upgrade menu up the tap at 1.5 s would choose something else
    // and the checks below would mean nothing.
    ASSERT_EQ(TextOf("DialogueText").substr(0, 10), "Parts go o");
    RunUntil(1.8);
    EXPECT_EQ(TextOf("DialogueText"), c.line);
    EXPECT_EQ(Career().cash, c.cashAfter);
    EXPECT_EQ(Career().upgrades, c.levelsAfter);
    // What the workshop shows follows the sale.
    std::string cash = "CASH ";
    // Built with the code's own formatter, so 500 is expected as "CASH $500" without a second copy
    // of the grouping rule here.
    AppendCash(cash, c.cashAfter);
    EXPECT_EQ(TextOf("CashText"), cash);
}

// The prices follow from the cash: the first engine level takes 2000 to 500, so it costs 1500, and
// the third gearbox level takes exactly 5000, which shows that equal cash is enough. The two
// refusals must leave both cash and levels as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, Sale,
    ::testing::Values(SaleCase{"the first engine level",
                               CareerFile(2000, 0, 0, 0),
                               0,
                               500,
                               {1, 0, 0},
                               "Done: your engine is at level 1. $500 left."},
                      SaleCase{"the top gearbox level with the cash exactly",
                               CareerFile(5000, 0, 2, 0),
                               1,
                               0,
                               {0, 3, 0},
                               "Done: your gearbox is at level 3. $0 left."},
                      SaleCase{"a gearbox a unit short",
                               CareerFile(999, 0, 0, 0),
                               1,
                               999,
                               {0, 0, 0},
                               "That's $1,000 and you've got $999. Win a few races and come back."},
                      SaleCase{"a launch at its top level",
                               CareerFile(10000, 0, 0, 3),
                               2,
                               10000,
                               {0, 0, 3},
                               "Your launch is as good as it gets. Nothing more I can fit."}),
    redline_testing::PrintedName());

TEST_F(WorkshopTest, TheAnswersShowEachUpgradesLevelAndNextPriceAndFollowASale) {
    Start("WORKSHOP_Scene", ToHubAnswer(0) + "1.5 tap Answer0\n1.8 tap ContinueButton\n",
          CareerFile(9000, 2, 0, 3));
    RunUntil(1.4);
    EXPECT_EQ(Answers(),
              "Engine 2/3: $7,000|Gearbox 0/3: $1,000|Launch 3/3: top level|That's all.");
    // The engine's third level cost 7000 of the 9000. ContinueButton at 1.8 s brought the same
    // menu back, and its labels must be made anew from the levels after the sale.
    RunUntil(2.1);
    EXPECT_EQ(Answers(),
              "Engine 3/3: top level|Gearbox 0/3: $1,000|Launch 3/3: top level|That's all.");
    EXPECT_EQ(TextOf("CashText"), "CASH $2,000");
    EXPECT_EQ(TextOf("UpgradeLevels"), "ENGINE 3/3   GEARBOX 0/3   LAUNCH 3/3");
}

// --- Jobs ---------------------------------------------------------------------------------------

// The work menu, then the clear-win job (answer 2), then goodbye.
const std::string kTakeClearWin =
    ToHubAnswer(1) + "1.5 tap Answer2\n1.8 tap ContinueButton\n2.1 tap Answer3\n";

TEST_F(WorkshopTest, AJobTakenAdvancesOnItsRaceEventAndPaysOnceWhenDone) {
    Start("WORKSHOP_Scene", kTakeClearWin, CareerFile(100, 0, 0, 0));
    RunUntil(1.4);
    EXPECT_EQ(
        Answers(),
        "3 perfect starts: $600|10 perfect shifts: $800|Win by 0.5 s: $1,000|Nothing for me.");
    RunUntil(2.5);
    EXPECT_FALSE(Asset<framework::BoolVariable>("_offerClearWin").Value()) << "taken";
    auto& clearWin = Asset<quests::Quest>("job_clear_win");
    EXPECT_EQ(clearWin.State(), quests::QuestState::InProgress);

    // As a race won by a clear lead raises it, whatever scene is up.
    Asset<framework::GameEvent>("_onWinByHalfSecond").Raise();
    // No frame runs between the raise and these checks, so the quest must complete and the pay
    // arrive within the Raise call itself: 100 + 1000 = 1100.
    EXPECT_TRUE(clearWin.IsCompleted());
    EXPECT_EQ(Career().cash, 1100);
    EXPECT_THAT(Career().jobs, ElementsAre("job_clear_win"));
    Asset<framework::GameEvent>("_onWinByHalfSecond").Raise();
    EXPECT_EQ(Career().cash, 1100) << "paid once";

    // The next run remembers the job done and does not offer it; the others it still does.
    Start("WORKSHOP_Scene", ToHubAnswer(1));
    RunUntil(1.4);
    EXPECT_EQ(Answers(), "3 perfect starts: $600|10 perfect shifts: $800|_|Nothing for me.");
    // Even started again, past the dialogue, a finished job pays nothing more.
    Asset<quests::QuestEvent>("_onQuestAccepted").Raise(&Asset<quests::Quest>("job_clear_win"));
    Asset<framework::GameEvent>("_onWinByHalfSecond").Raise();
    // The completed quest shows that the job really ran; unchanged cash alone would also pass if
    // the event had not reached it.
    EXPECT_TRUE(Asset<quests::Quest>("job_clear_win").IsCompleted());
    EXPECT_EQ(Career().cash, 1100);
}

TEST_F(WorkshopTest, AJobTakenButNotFinishedIsForgottenAtExitAndOfferedAgain) {
    Start("WORKSHOP_Scene", ToHubAnswer(1) + "1.5 tap Answer0\n", CareerFile(0, 0, 0, 0));
    RunUntil(1.8);
    Asset<framework::GameEvent>("_onPerfectStart").Raise();
    // One of the three starts the job asks for, so it stays in progress and is absent from the
    // career's jobs, which list finished ones.
    EXPECT_EQ(Asset<quests::Task>("task_perfect_starts").CurrentUnit(), 1);
    EXPECT_THAT(Career().jobs, IsEmpty());

    Start("WORKSHOP_Scene", ToHubAnswer(1));
    RunUntil(1.4);
    EXPECT_EQ(Answers().substr(0, 17), "3 perfect starts:");
    // The count lived in the quest asset, which the restart loaded afresh, so the player begins
    // the job from zero.
    EXPECT_EQ(Asset<quests::Task>("task_perfect_starts").CurrentUnit(), 0);
}

TEST_F(WorkshopTest, AJobTakenAndTheWorkshopLeftAndVisitedAgainIsListedAndNotOfferedTwice) {
    // ToHubAnswer has fixed times and serves the first visit. The second visit spells out the same
    // four taps 2.8 s later, from 3.1 s to 4.0 s.
    Start("MENU_Scene",
          "0.2 tap WorkshopButton\n" + ToHubAnswer(1) +
              "1.5 tap Answer0\n1.8 tap ContinueButton\n"
              "2.1 tap Answer3\n2.4 tap WorkshopBackButton\n2.8 tap WorkshopButton\n" +
              "3.1 tap TalkButton\n3.4 tap ContinueButton\n3.7 tap Answer1\n4.0 tap "
              "ContinueButton\n");
    RunUntil(3.0);
    ASSERT_EQ(SceneName(), "WORKSHOP_Scene");
    EXPECT_EQ(TextOf("QuestTitle"), "Clean launches");
    const engine::SceneObject& rows =
        *Find("QuestList")->FindChild("QuestEntry")->FindChild("QuestTasks");
    // Asserted because front() on an empty list is undefined.
    ASSERT_EQ(rows.Children().size(), 1u);
    EXPECT_EQ(
        rows.Children().front()->FindChild("TaskName")->GetComponent<engine::Text>()->GetText(),
        "Perfect starts");
    RunUntil(4.3);
    EXPECT_EQ(Answers(), "_|10 perfect shifts: $800|Win by 0.5 s: $1,000|Nothing for me.");
}

// --- Jobs in a race -----------------------------------------------------------------------------

// Records the raises of the race's feats while it lives.
class FeatCounter final : public framework::RaiseObserver {
public:
    // The observer is set globally, so keep one counter at a time. As a local of the test body it
    // is gone before the fixture shuts the game down.
    FeatCounter() { framework::RaiseObserver::Set(this); }
    ~FeatCounter() override { framework::RaiseObserver::Set(nullptr); }
    // A copy's destructor would clear the observer while the original was still counting.
    FeatCounter(const FeatCounter&) = delete;
    FeatCounter& operator=(const FeatCounter&) = delete;

    void OnRaised(const framework::GameEvent& event) override {
        const std::string& name = event.Name();
        if (name == "_onPerfectStart" || name == "_onPerfectShift" || name == "_onWinByHalfSecond")
            seen.push_back(name);
    }
    std::vector<std::string> seen;
};

TEST_F(WorkshopTest, ARaceNoJobFollowsRaisesNoFeatSoItTracesAsBefore) {
    // Race 1 won in the green, by more than a second.
    Start("MENU_Scene", testing::kRaceOneWin);
    FeatCounter unfollowed;
    RunUntil(26.0);
    // Shows that the race was run to its end; otherwise an empty list of feats would prove
    // nothing.
    ASSERT_EQ(Asset<race::RaceResults>("_raceResults").results.size(), 2u);
    EXPECT_THAT(unfollowed.seen, IsEmpty());
}

TEST_F(WorkshopTest, ARaceRaisesItsFeatsForTheJobsThatFollowThem) {
    // The same race with every job taken, as the workshop takes them.
    Start("MENU_Scene", testing::kRaceOneWin, CareerFile(0, 0, 0, 0));
    // Taken before the first frame, so each quest is already in progress when the race raises its
    // feats.
    for (const Job& job : Asset<JobList>("jobs").jobs) {
        job.quest->StartQuest();
        driver_->GetApp().Service<JobBoard>().Take(job);
    }
    FeatCounter counter;
    RunUntil(26.0);
    ASSERT_EQ(Asset<race::RaceResults>("_raceResults").results.size(), 2u);
    const auto& slips = Asset<race::RaceSlips>("_raceSlips");
    // The number of perfect shifts is counted from the slip rather than fixed. With two of them
    // the expected order is start, shift, shift, win.
    int perfectShifts = 0;
    for (const race::SlipShift& shift : slips.player.shifts)
        perfectShifts += shift.judgement == car::ShiftJudgement::Perfect;
    ASSERT_GT(perfectShifts, 0);
    ASSERT_EQ(slips.player.launch, car::LaunchJudgement::Perfect);
    std::vector<std::string> expected = {"_onPerfectStart"};
    expected.insert(expected.end(), perfectShifts, "_onPerfectShift");
    expected.push_back("_onWinByHalfSecond");
    EXPECT_THAT(counter.seen, ::testing::ContainerEq(expected));
    EXPECT_EQ(Asset<quests::Task>("task_perfect_starts").CurrentUnit(), 1);
    EXPECT_EQ(Asset<quests::Task>("task_perfect_shifts").CurrentUnit(), perfectShifts);
    // The clear win is done and paid, on top of what the race itself pays.
    EXPECT_THAT(Career().jobs, ElementsAre("job_clear_win"));
    const auto& economy = Asset<career::EconomySettings>("economy").economy;
    const int64_t racePay = career::PayFor(career::OutcomeOf(slips, 1, 1, true), economy).total;
    // The career began with no cash, so the total is the job's 1000 plus the race pay. The latter
    // is worked out from the economy asset and follows its tuning, while the 1000 is fixed here.
    EXPECT_EQ(Career().cash, 1000 + racePay);
}

}  // namespace
}  // namespace game
