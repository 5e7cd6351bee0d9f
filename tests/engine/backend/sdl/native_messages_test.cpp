#include <SDL.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_library.h"
#include "engine/core/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// What SDL and the system libraries under it would print reaches the engine's log at debug
// level, and so stays off standard error unless asked for.
class NativeMessages : public ::testing::Test {
protected:
    NativeMessages() { SdlLibrary::RouteNativeMessages(); }
    LogCapture log_;
};

TEST_F(NativeMessages, SdlsOwnLogIsADebugLine) {
    const SdlLibrary sdl;
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "no %s here", "joystick");
    EXPECT_THAT(log_.Lines(),
                ElementsAre(LogCapture::Line{LogLevel::Debug, "SDL: no joystick here"}));
}

// ALSA reports through the handler its snd_lib_error variable holds, which SDL's probing for a
// sound card calls once per failed lookup.
TEST_F(NativeMessages, AlsaErrorsAreDebugLinesNamingWhereTheyCameFrom) {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) GTEST_SKIP() << "ALSA is not loaded";
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto* handler = static_cast<Handler*>(dlsym(alsa, "snd_lib_error"));
    ASSERT_NE(handler, nullptr);
    (*handler)("confmisc.c", 855, "parse_card", 0, "cannot find card '%d'", 0);
    dlclose(alsa);
    EXPECT_THAT(log_.Lines(),
                ElementsAre(LogCapture::Line{
                    LogLevel::Debug, "ALSA: confmisc.c:855:(parse_card) cannot find card '0'"}));
}

// Looking for a compositor without a runtime folder is what prints the XDG_RUNTIME_DIR line.
TEST_F(NativeMessages, WaylandsComplaintAboutTheRuntimeFolderIsADebugLine) {
    void* wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!wayland) GTEST_SKIP() << "Wayland's client is not loaded";
    using Connect = void* (*)(const char*);
    auto connect = reinterpret_cast<Connect>(dlsym(wayland, "wl_display_connect"));
    ASSERT_NE(connect, nullptr);
    const char* was = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    unsetenv("XDG_RUNTIME_DIR");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(connect(nullptr), nullptr);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (saved) setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    dlclose(wayland);
    EXPECT_EQ(printed, "");
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Debug);
    EXPECT_THAT(log_.Lines()[0].text, StartsWith("Wayland: "));
    EXPECT_THAT(log_.Lines()[0].text, HasSubstr("XDG_RUNTIME_DIR"));
}

}  // namespace
}  // namespace engine
