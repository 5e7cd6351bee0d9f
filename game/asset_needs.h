#pragma once

#include <string>

#include "engine/assets/asset_database.h"

namespace game {

/// Checks loaded data against everything the game takes from it: the fields declared by the
/// components of every scene (read off a build of each scene in which nothing wakes), those of
/// the sim's driver, and the assets that the code building scenes and running races looks up by
/// name. root is the assets folder, for naming the file an absent asset belongs in.
/// Throws std::runtime_error with one line naming the file, the asset and who needs it, for the
/// first asset that is absent or of another kind than its user takes. An absent asset that its
/// users can do without (the sounds) is one warning line instead, and the game goes without it.
void CheckAssetNeeds(const engine::AssetDatabase& db, const std::string& root);

}  // namespace game
