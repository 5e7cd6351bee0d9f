/*
 * Checks how assets reach a component's pointer fields when a scene loads. Gauge declares its
 * fields through AssetFields, and the binder installed on the app fills them from the database
 * before Awake runs. The fixture tests add their assets first and load a scene second, because the
 * load is what triggers the binding. They then read the outcome from gauge, which the scene's
 * builder points at the new component, and from the captured log.
 */
#include "engine/assets/asset_binder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_driver.h"
#include "engine/core/asset.h"
#include "engine/core/log_capture.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two kinds that differ in nothing but their type, which is all the mismatch tests need. Their
// type names appear in the expected log lines.
struct Speed : Asset {};
struct Signal : Asset {};

// A gauge that reads its assets as soon as it wakes, the way a component trusts its authored
// references.
class Gauge : public Component {
public:
    // The pointers start null, so a field the binder left alone can be told from one it filled.
    Speed* _speed = nullptr;
    const Signal* signal = nullptr;
    Signal* _spare = nullptr;
    // Counts of Awake and OnEnable calls; both staying at 0 shows that the component was kept out
    // of the scene.
    int woken = 0;
    int enabled = 0;
    std::string speedName;

    std::span<const AssetField> AssetFields() const override {
        // Static because the returned span does not own the array, which must outlive the call. An
        // entry with one name uses it for member and asset alike; signal has two, so messages say
        // Gauge.signal while the lookup asks for "_onSignal".
        static const AssetField fields[] = {
            Required<&Gauge::_speed>("_speed"),
            Required<&Gauge::signal>("signal", "_onSignal"),
            Optional<&Gauge::_spare>("_spare"),
        };
        return fields;
    }

protected:
    void Awake() override {
        ++woken;
        speedName = _speed->Name();  // a missing asset would crash here
    }
    void OnEnable() override { ++enabled; }
};

class AssetBinderTest : public ::testing::Test {
protected:
    AssetBinderTest() {
        // Gives the same file for every kind and name. A missing asset has no file of its own to
        // report, so its message takes the name from this rule.
        db.SetHomeRule(
            [](const std::type_info&, std::string_view) { return std::string("shared.json"); });
        // The builder runs at load, so gauge stays null until then.
        app().RegisterScene("Scene", [this](Scene& scene) {
            gauge = &scene.CreateObject("Dial").AddComponent<Gauge>();
        });
        AssetBinder::Install(app(), db);
    }

    App& app() { return driver.GetApp(); }
    void Load() { app().LoadSceneNow("Scene"); }

    // Declared before the driver, and so destroyed after it.
    AssetDatabase db;
    HeadlessDriver driver;
    LogCapture log;
    Gauge* gauge = nullptr;
};

TEST_F(AssetBinderTest, FillsEveryDeclaredFieldByNameBeforeTheComponentWakes) {
    Speed& speed = db.Add<Speed>("_speed");
    Signal& signal = db.Add<Signal>("_onSignal");
    Signal& spare = db.Add<Signal>("_spare");
    Load();
    EXPECT_EQ(gauge->_speed, &speed);
    EXPECT_EQ(gauge->signal, &signal);
    EXPECT_EQ(gauge->_spare, &spare);
    EXPECT_EQ(gauge->woken, 1);
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

TEST_F(AssetBinderTest, AMissingOptionalAssetIsNoFault) {
    db.Add<Speed>("_speed");
    db.Add<Signal>("_onSignal");
    Load();
    EXPECT_EQ(gauge->_spare, nullptr);
    EXPECT_EQ(gauge->woken, 1);
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty());
}

TEST_F(AssetBinderTest, AMissingRequiredAssetIsOneLineAndTheComponentNeverWakes) {
    db.SetLoadingFile("data/shared.json");
    db.Add<Signal>("_onSignal");
    Load();
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre("shared.json has no asset \"_speed\" for Gauge._speed on Dial; the component "
                    "is disabled"));
    EXPECT_EQ(gauge->woken, 0);
    EXPECT_EQ(gauge->enabled, 0);
    EXPECT_FALSE(gauge->Enabled());
    gauge->SetEnabled(true);  // stays out of the game
    // Two frames give a delayed enable the chance to show itself.
    driver.RunFrames(2);
    EXPECT_EQ(gauge->enabled, 0);
}

TEST_F(AssetBinderTest, AnAssetOfAnotherKindNamesItsFileAndBothKinds) {
    db.SetLoadingFile("data/shared.json");
    db.Add<Speed>("_speed");
    db.Add<Speed>("_onSignal");
    db.Add<Speed>("_spare");
    Load();
    // Lines follow the order in which the fields are declared. Both mismatches are reported, but
    // the words about disabling belong to the required field; an optional one of the wrong kind
    // does not stop the component.
    EXPECT_THAT(
        log.Texts(LogLevel::Error),
        ElementsAre(
            "data/shared.json: \"_onSignal\" is a Speed, but Gauge.signal on Dial takes a "
            "Signal; the component is disabled",
            "data/shared.json: \"_spare\" is a Speed, but Gauge._spare on Dial takes a Signal"));
    EXPECT_EQ(gauge->woken, 0);
}

TEST_F(AssetBinderTest, AFieldTheBuilderSetKeepsItsAsset) {
    db.Add<Speed>("_speed");
    db.Add<Signal>("_onSignal");
    // The database also holds an "_onSignal", so a binder that overwrote set fields would fail
    // here.
    Signal own;
    app().RegisterScene("Own", [&](Scene& scene) {
        gauge = &scene.CreateObject("Dial").AddComponent<Gauge>();
        gauge->signal = &own;
    });
    app().LoadSceneNow("Own");
    EXPECT_EQ(gauge->signal, &own);
}

TEST_F(AssetBinderTest, ASurveyHearsEveryDeclaredFieldAndWakesNothing) {
    std::vector<std::string> heard;
    // Takes over from the binder that the fixture's constructor installed. The database is empty,
    // so any real binding would log the missing assets.
    AssetBinder::Survey(app(), [&heard](const Component& component, const AssetField& field) {
        heard.push_back(AssetBinder::Describe(component, field) + " <- " +
                        std::string(field.asset) + (field.required ? "" : " (optional)"));
    });
    AssetBinder::Install(app(), db);  // a survey stands whatever is installed after it
    Load();
    EXPECT_THAT(heard,
                ElementsAre("Gauge._speed on Dial <- _speed", "Gauge.signal on Dial <- _onSignal",
                            "Gauge._spare on Dial <- _spare (optional)"));
    EXPECT_EQ(gauge->woken, 0);
    EXPECT_EQ(gauge->enabled, 0);
    EXPECT_TRUE(gauge->Withheld());
    EXPECT_THAT(log.Texts(LogLevel::Error), IsEmpty()) << "nothing is bound, so nothing is missing";
}

TEST(AssetFieldTest, FitsTheKindItsMemberPointsAt) {
    Speed speed;
    Signal signal;
    const AssetField field = Required<&Gauge::signal>("signal");
    EXPECT_TRUE(field.fits(signal));
    EXPECT_FALSE(field.fits(speed));
}

}  // namespace
}  // namespace engine::testing
