/*
 * Feeds small job lists, written as JSON text, to ReadJobList and checks either the job it stores
 * or the exact error it throws. Each case starts from a new database holding one quest and one
 * variable, the names a job may refer to or clash with.
 */
#include "game/workshop/job_list_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "framework/bool_variable.h"
#include "quests/quest.h"
#include "tests/param_name.h"

namespace game {
namespace {

// A row with an empty message must load and give the one job checked at the end of the test; any
// other row must fail with exactly that message.
struct JobsCase {
    const char* name;
    const char* text;
    std::string message;  // after "jobs.json: "; empty: the file loads
};

void PrintTo(const JobsCase& c, std::ostream* os) {
    *os << c.name;
}

class JobListFile : public ::testing::TestWithParam<JobsCase> {};

// Each fault of the file is one line naming the member; nothing of a refused job is kept.
TEST_P(JobListFile, IsReadOrRefusedWithOneLineNamingTheMember) {
    engine::AssetDatabase db;
    db.Add<quests::Quest>("job_tow");
    // Exists so that a job offering "_taken" clashes with it; "_offerTow" is left out because
    // reading the job must create it.
    db.Add<framework::BoolVariable>("_taken");
    JobList jobs;
    std::string error;
    try {
        // The texts must be valid JSON: a syntax error throws the JSON library's own exception,
        // which the catch below does not take.
        ReadJobList(engine::JsonReader(nlohmann::json::parse(GetParam().text), "jobs.json"), db,
                    jobs);
    } catch (const engine::AssetError& e) {
        error = e.what();
    }
    // The error stays empty when nothing is thrown, so a bad file that loads fails here.
    EXPECT_EQ(error, GetParam().message.empty() ? "" : "jobs.json: " + GetParam().message);
    if (!GetParam().message.empty()) return;
    // Stops the test before jobs[0] is read from an empty list.
    ASSERT_EQ(jobs.jobs.size(), 1u);
    EXPECT_EQ(jobs.jobs[0].quest, db.Find<quests::Quest>("job_tow"));
    EXPECT_EQ(jobs.jobs[0].pay, 600);
    EXPECT_EQ(jobs.jobs[0].offered, db.Find<framework::BoolVariable>("_offerTow"));
    EXPECT_TRUE(jobs.jobs[0].offered->Value()) << "on offer until the workshop says otherwise";
    EXPECT_EQ(jobs.Find(jobs.jobs[0].quest), &jobs.jobs[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JobListFile,
    ::testing::Values(
        JobsCase{"a good job", R"({"jobs": {"job_tow": {"pay": 600, "offered": "_offerTow"}}})",
                 ""},
        JobsCase{"misspelt member",
                 R"({"jobs": {"job_tow": {"pays": 600, "offered": "_offerTow"}}})",
                 "$.jobs.job_tow: unknown member \"pays\" (known: pay, offered)"},
        JobsCase{"no such quest", R"({"jobs": {"job_tug": {"pay": 600, "offered": "_offerTow"}}})",
                 "$.jobs.job_tug: no quest is named \"job_tug\""},
        JobsCase{"a negative pay", R"({"jobs": {"job_tow": {"pay": -1, "offered": "_offerTow"}}})",
                 "$.jobs.job_tow.pay: must be 0 to 1000000000, not -1"},
        JobsCase{"an offer variable that exists",
                 R"({"jobs": {"job_tow": {"pay": 600, "offered": "_taken"}}})",
                 "$.jobs.job_tow.offered: must name a new asset; \"_taken\" exists already"},
        JobsCase{"jobs as a list", R"({"jobs": ["job_tow"]})",
                 "$.jobs: must be an object of jobs named by their quests"}),
    redline_testing::PrintedName());

}  // namespace
}  // namespace game
