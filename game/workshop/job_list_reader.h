#pragma once

// The mechanic's jobs, each a quest of assets/quests/ by its asset name:
//   {"jobs": {"job_clean_launches": {"pay": 600, "offered": "_offerCleanLaunches"}}}
// "pay" is the cash the job pays once finished, 0 to 1000000000; "offered" names a BoolVariable
// this file makes, for the dialogue answer that offers the job to be hidden by.

#include "engine/assets/asset_database.h"
#include "engine/assets/json_reader.h"
#include "game/workshop/job_list.h"

namespace game {

/// The most a job may pay.
inline constexpr std::int32_t kMaxJobPay = 1'000'000'000;

/// Fills out from the file and makes its offer variables in db. Throws engine::AssetError, one
/// line naming the file and the member, for an unknown member, a quest that is not there, a pay
/// out of range, or an offer variable whose name is taken.
void ReadJobList(const engine::JsonReader& json, engine::AssetDatabase& db, JobList& out);

}  // namespace game
