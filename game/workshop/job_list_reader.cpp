/*
 * Turns the jobs JSON into Job entries, checking the shape of each level before reading its
 * members. An entry's key is looked up as a quest in db, so the quests have to be there first.
 * Entries are handled one by one: those ahead of a failing one have already been added to db and
 * out.
 */
#include "game/workshop/job_list_reader.h"

#include <string>

namespace game {

void ReadJobList(const engine::JsonReader& json, engine::AssetDatabase& db, JobList& out) {
    if (!json.Json().is_object()) json.Fail("must be an object with \"jobs\"");
    json.ExpectOnly({"jobs"});
    const engine::JsonReader jobs = json.Member("jobs");
    if (!jobs.Json().is_object()) jobs.Fail("must be an object of jobs named by their quests");
    for (const auto& [name, entry] : jobs.Members()) {
        if (!entry.Json().is_object()) entry.Fail("must be an object with \"pay\" and \"offered\"");
        entry.ExpectOnly({"pay", "offered"});
        Job job;
        job.quest = db.Find<quests::Quest>(name);
        if (!job.quest) entry.Fail("no quest is named " + engine::Quoted(name));
        const engine::JsonReader pay = entry.Member("pay");
        // A 32-bit read is enough, as the limit of 1000000000 is below 2147483647. Both ends of
        // the range are accepted, so a job may pay 0.
        const std::int32_t amount = pay.Int();
        if (amount < 0 || amount > kMaxJobPay)
            pay.Fail("must be 0 to " + std::to_string(kMaxJobPay) + ", not " + pay.Written());
        job.pay = amount;
        const engine::JsonReader offered = entry.Member("offered");
        const std::string variable = offered.String();
        // Looked up as a plain Asset, so that a name held by another kind of asset is refused too,
        // as is one an earlier entry has just made.
        if (variable.empty() || db.Find<engine::Asset>(variable))
            offered.Fail("must name a new asset; " + engine::Quoted(variable) +
                         (variable.empty() ? " is empty" : " exists already"));
        auto& flag = db.Add<framework::BoolVariable>(variable);
        // Offered until the career says otherwise, when the workshop opens.
        flag.SetStartValue(true);
        job.offered = &flag;
        out.jobs.push_back(job);
    }
}

}  // namespace game
