/*
 * Checks which folder DefaultDataFolder picks from XDG_DATA_HOME and HOME, and that a new App uses
 * it. An absolute XDG_DATA_HOME comes first, then an absolute HOME, then the account's home
 * directory; a value that is unset, empty or relative is passed over.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/core/app.h"
#include "tests/engine/core/scoped_variable.h"

namespace engine {
namespace {

using testing::ScopedVariable;

// The folder expected when neither variable is usable. It depends on the account that runs the
// test: user 1000 without an absolute home directory gets /tmp/1000-game.
std::string AccountShare() {
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir && account->pw_dir[0] == '/'
               ? std::string(account->pw_dir) + "/.local/share/game"
               : "/tmp/" + std::to_string(getuid()) + "-game";
}

struct Environment {
    const char* name;
    const char* xdgDataHome;  // nullptr: not set
    const char* home;
    std::string folder;

    friend void PrintTo(const Environment& c, std::ostream* out) { *out << c.name; }
};

class DefaultDataFolderIn : public ::testing::TestWithParam<Environment> {};

TEST_P(DefaultDataFolderIn, IsThePlatformsAbsoluteFolder) {
    // Named locals, so both variables keep their values until after the call.
    const ScopedVariable xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    const ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(DefaultDataFolder("game"), GetParam().folder);
}

// A closing separator is not doubled, and "/" gives "/game" rather than "//game".
INSTANTIATE_TEST_SUITE_P(
    Variables, DefaultDataFolderIn,
    ::testing::Values(
        Environment{"DataHome", "/data/home", "/home/p", "/data/home/game"},
        Environment{"DataHomeWithSeparator", "/data/home/", "/home/p", "/data/home/game"},
        Environment{"RootAsDataHome", "/", "/home/p", "/game"},
        Environment{"HomeOnly", nullptr, "/home/p", "/home/p/.local/share/game"},
        Environment{"EmptyDataHome", "", "/home/p", "/home/p/.local/share/game"},
        Environment{"RelativeDataHome", "data", "/home/p", "/home/p/.local/share/game"},
        Environment{"Neither", nullptr, nullptr, AccountShare()},
        Environment{"RelativeHome", nullptr, "home", AccountShare()},
        Environment{"Empty", "", "", AccountShare()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultDataFolder, IsTheFolderOfANewApp) {
    const ScopedVariable xdg("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(App().DataFolder(), DefaultDataFolder("engine-app"));
}

}  // namespace
}  // namespace engine
