/*
 * Feeds made-up SDL events through SDL's own queue and checks what the driver passes on to the UI,
 * the key handler, the back handler and the quit flag. An event waits in the queue until the next
 * frame run by the driver reads it, so tests push first and run frames afterwards. Results are
 * recorded with the frame count, which is 1 during the first frame, so that the checks cover both
 * the order and the frame of arrival.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_exit_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Writes "Down", "Up" and "Exit" with the frame each arrived in.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerExitHandler {
public:
    // Writes into the caller's vector through a reference, so the entries can be read after the
    // frame without reaching for the component.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Add("Down"); }
    void OnPointerUp(const PointerEventData&) override { Add("Up"); }
    void OnPointerExit(const PointerEventData&) override { Add("Exit"); }

private:
    void Add(const char* what) {
        log_.push_back(
            std::string(what).append(" ").append(std::to_string(GetTime().FrameCount())));
    }
    std::vector<std::string>& log_;
};

// A button over the left half of the window, a recorder on it, and SDL events pushed as the
// platform would deliver them.
class SdlInputTest : public SdlTest {
protected:
    // Button and recorder sit on the same object, so a pointer event that presses the button also
    // shows up in the log.
    SdlInputTest() {
        Image& plate = Box("Button", root(), {0, 0, 100, 200}, kRed);
        button_ = &plate.Object().AddComponent<Button>();
        button_->onClick.AddListener([this] { clicks_.push_back(app().GetTime().FrameCount()); });
        plate.Object().AddComponent<Recorder>(log_);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // Fills the button part of the event, so type must be a button press or release; x and y are
    // window pixels.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window: 0.25 and 0.5 in a window of 200 by
    // 200 are pixel (50, 100).
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }

    Button* button_ = nullptr;
    std::vector<int64_t> clicks_;
    std::vector<std::string> log_;
};

// An empty frame goes first, so the press is read in frame 2 and the release in frame 3; the click
// counts in the frame of the release.
TEST_F(SdlInputTest, AMouseClickReachesTheButtonInTheFrameThatReadsIt) {
    driver_.RunFrames(1);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    driver_.RunFrames(1);
    EXPECT_TRUE(button_->IsPressed());
    Mouse(SDL_MOUSEBUTTONUP, 50, 100);
    driver_.RunFrames(1);
    EXPECT_THAT(clicks_, ElementsAre(3));
    EXPECT_THAT(log_, ElementsAre("Down 2", "Up 3"));
}

// All three events are read in one frame. The release at x = 150 is past the button's right edge
// at 100, yet the pressed object still gets its Up, followed by Exit. The right press lands on the
// button, so it would add a second Down if it counted.
TEST_F(SdlInputTest, ReleasingOffTheButtonDoesNotClickAndOtherButtonsAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    Mouse(SDL_MOUSEBUTTONUP, 150, 100);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    right.button.x = 50;
    right.button.y = 100;
    Push(right);
    driver_.RunFrames(1);
    EXPECT_THAT(clicks_, IsEmpty());
    EXPECT_THAT(log_, ElementsAre("Down 1", "Up 1", "Exit 1"));
}

// Finger 8 touches and lifts beside the button while finger 7 holds it; if its release were taken
// for the pointer's, the button would no longer be pressed. Unlike a mouse release over the
// button, lifting the finger also brings an Exit.
TEST_F(SdlInputTest, AFingerIsThePointerInPixelsAndLiftingItLeavesTheScreen) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);  // the middle of the button, in window fractions
    Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f);  // a second finger is not the pointer
    Finger(SDL_FINGERUP, 8, 0.75f, 0.5f);
    driver_.RunFrames(1);
    EXPECT_TRUE(button_->IsPressed());
    Finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    driver_.RunFrames(1);
    EXPECT_THAT(clicks_, ElementsAre(2));
    EXPECT_THAT(log_, ElementsAre("Down 1", "Up 2", "Exit 2"));
}

TEST_F(SdlInputTest, KeysGoToTheKeyHandlerByNameWithoutRepeats) {
    std::vector<std::string> keys;
    // The name is copied into a string, so the list does not depend on how long the view stays
    // valid.
    driver_.SetKeyHandler([&keys](std::string_view key, bool down) {
        keys.push_back(std::string(key).append(down ? " down" : " up"));
    });
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_SPACE, true);
    Key(SDL_KEYUP, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_UP);
    driver_.RunFrames(1);
    EXPECT_THAT(keys, ElementsAre("Space down", "Space up", "Up down"));
    EXPECT_FALSE(driver_.QuitRequested());
}

struct QuitCase {
    const char* name;
    SDL_Event event;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

// Zeroes the whole event, so fields that are not set hold 0; a key press made from it is therefore
// not a repeat.
SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e = Event(SDL_KEYDOWN);
    e.key.keysym.sym = key;
    return e;
}

// SDL reports closing as a kind of window event, so both the type and the inner event code have to
// be set.
SDL_Event WindowClosed() {
    SDL_Event e = Event(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
}

class SdlQuit : public SdlTest, public ::testing::WithParamInterface<QuitCase> {};

// The event must be queued before Run, which returns only once quitting is requested. The frame
// that reads it still completes, giving a count of 1, and RunFrames does nothing afterwards. For
// the key cases the empty list shows that a key that quits is not handed to the key handler as
// well.
TEST_P(SdlQuit, EndsTheRunAfterTheFrameThatReadsIt) {
    std::vector<std::string> keys;
    driver_.SetKeyHandler([&keys](std::string_view key, bool) { keys.emplace_back(key); });
    // A copy, because SDL_PushEvent takes a pointer to a non-const event and the parameter is
    // const.
    SDL_Event event = GetParam().event;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    driver_.Run();
    EXPECT_TRUE(driver_.QuitRequested());
    EXPECT_EQ(app().GetTime().FrameCount(), 1);
    driver_.RunFrames(3);
    EXPECT_EQ(app().GetTime().FrameCount(), 1);
    EXPECT_THAT(keys, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SdlQuit,
                         ::testing::Values(QuitCase{"quit event", Event(SDL_QUIT)},
                                           QuitCase{"window closed", WindowClosed()},
                                           QuitCase{"Escape", KeyDown(SDLK_ESCAPE)},
                                           QuitCase{"back key", KeyDown(SDLK_AC_BACK)}));

struct BackCase {
    const char* name;
    SDL_Keycode key;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlBack : public SdlInputTest, public ::testing::WithParamInterface<BackCase> {};

// With a back handler the key goes one screen back instead of ending the run: once a press, its
// repeats and its release passing nothing on, and no key handler hears it.
TEST_P(SdlBack, GoesToTheBackHandlerInsteadOfQuitting) {
    int backs = 0;
    std::vector<std::string> keys;
    driver_.SetBackHandler([&backs] { ++backs; });
    driver_.SetKeyHandler([&keys](std::string_view key, bool) { keys.emplace_back(key); });
    Key(SDL_KEYDOWN, GetParam().key);
    Key(SDL_KEYDOWN, GetParam().key, true);
    Key(SDL_KEYUP, GetParam().key);
    driver_.RunFrames(1);
    EXPECT_EQ(backs, 1);
    Key(SDL_KEYDOWN, GetParam().key);
    driver_.RunFrames(2);
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(driver_.QuitRequested());
    EXPECT_EQ(app().GetTime().FrameCount(), 3);
    EXPECT_THAT(keys, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SdlBack,
                         ::testing::Values(BackCase{"Escape", SDLK_ESCAPE},
                                           BackCase{"back key", SDLK_AC_BACK}));

}  // namespace
}  // namespace engine::testing
