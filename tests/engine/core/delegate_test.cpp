/*
 * Checks that an Action, a pair of owner and function, compares and calls by that pair alone and
 * stays trivially copyable. Dial and the free function CountFree record their calls, so a test can
 * see which owner was reached and with what arguments.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace engine::testing {
namespace {

struct Dial {
    std::vector<std::string> calls;
    void SetSpeed(float v) { calls.push_back("speed " + std::to_string(static_cast<int>(v))); }
    void SetRpm(float v) { calls.push_back("rpm " + std::to_string(static_cast<int>(v))); }
    void Label(const std::string& text) { calls.push_back("label " + text); }
    void LabelCopy(std::string text) { calls.push_back("copy " + text); }
    void Peek(float) const { ++peeks; }
    void Three(int a, const std::string& b, float c) {
        calls.push_back(std::to_string(a) + b + std::to_string(static_cast<int>(c)));
    }
    // Mutable so the const Peek can count its calls.
    mutable int peeks = 0;
};

// Adds nothing; it gives the equality test a derived pointer to bind.
struct Gauge : Dial {};

// A free function has no owner to record in, so the count is global and has to be reset before
// use.
int freeCalls = 0;
void CountFree(float) {
    ++freeCalls;
}
void OtherFree(float) {}

using FloatAction = Action<float>;

TEST(ActionTest, EqualityIsByOwnerAndFunction) {
    Dial a;
    Dial b;
    Gauge g;
    const Dial& constA = a;
    struct Case {
        const char* what;
        FloatAction left;
        FloatAction right;
        bool equal;
    };
    // The two sides of a row are built separately, so they are equal only if owner and function
    // decide it.
    const Case cases[] = {
        {"built anew from the same owner and member", FloatAction::Of<&Dial::SetSpeed>(&a),
         FloatAction::Of<&Dial::SetSpeed>(&a), true},
        {"another owner", FloatAction::Of<&Dial::SetSpeed>(&a),
         FloatAction::Of<&Dial::SetSpeed>(&b), false},
        {"another member of the same signature", FloatAction::Of<&Dial::SetSpeed>(&a),
         FloatAction::Of<&Dial::SetRpm>(&a), false},
        {"derived pointer and base pointer to one object", FloatAction::Of<&Dial::SetSpeed>(&g),
         FloatAction::Of<&Dial::SetSpeed>(static_cast<Dial*>(&g)), true},
        {"const member through const and non-const owner", FloatAction::Of<&Dial::Peek>(&constA),
         FloatAction::Of<&Dial::Peek>(&a), true},
        {"the same free function", FloatAction::Of<&CountFree>(), FloatAction::Of<&CountFree>(),
         true},
        {"two free functions", FloatAction::Of<&CountFree>(), FloatAction::Of<&OtherFree>(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST(ActionTest, CallsTheBoundOwnerWithTheArguments) {
    Dial a;
    Dial b;
    // Only this call goes to b, so a mixed-up owner shows in both lists.
    FloatAction::Of<&Dial::SetSpeed> (&b)(42.0f);
    // The action's argument type is std::string while the member takes a const reference: the two
    // need not match exactly.
    Action<std::string>::Of<&Dial::Label> (&a)("by ref");
    Action<std::string>::Of<&Dial::LabelCopy> (&a)("by value");
    // 1, "-" and 3 are joined to "1-3", which also shows their order.
    Action<int, std::string, float>::Of<&Dial::Three> (&a)(1, "-", 3.0f);
    FloatAction::Of<&Dial::Peek> (&a)(0.0f);
    freeCalls = 0;
    FloatAction::Of<&CountFree>()(1.0f);

    EXPECT_EQ(a.calls, (std::vector<std::string>{"label by ref", "copy by value", "1-3"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"speed 42"}));
    EXPECT_EQ(a.peeks, 1);
    EXPECT_EQ(freeCalls, 1);
}

// Two plain pointers: copying or calling an action can never reach the heap.
static_assert(sizeof(Action<float>) == 2 * sizeof(void*));
// Holds although std::string is not trivially copyable, since argument types are not stored.
static_assert(std::is_trivially_copyable_v<Action<std::string, int>>);

}  // namespace
}  // namespace engine::testing
