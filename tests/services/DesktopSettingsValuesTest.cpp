// What the desktop settings make of values a player wrote by hand: each is held to its range (the
// settings' check refuses a file that holds them, but the desktop settings do not count on it), and a
// volume between the steps joins them at the next press.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Settings.h"
#include "services/DesktopSettings.h"

namespace contrail {
namespace {

struct HandWritten {
    const char* name;
    nlohmann::json desktop;
    float sound, music;
    bool sized;
    SHAKE_LEVEL shake;
};

class DesktopValues : public ::testing::TestWithParam<HandWritten> {
protected:
    void TearDown() override {
        DesktopSettings::DestroyInstance();
        engine::Settings::Clear();
    }
};

TEST_P(DesktopValues, AreHeldToTheirRanges) {
    engine::Settings::Set("desktop", GetParam().desktop);
    const DesktopSettings& settings = DesktopSettings::Instance();
    EXPECT_FLOAT_EQ(settings.SoundVolume(), GetParam().sound);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), GetParam().music);
    int w = 0, h = 0;
    EXPECT_EQ(settings.WindowSize(w, h), GetParam().sized);
    EXPECT_EQ(settings.Shake(), GetParam().shake);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DesktopValues,
    ::testing::Values(
        HandWritten{"InRange", {{"soundVolume", 0.5}, {"musicVolume", 0.25}, {"windowWidth", 540}, {"windowHeight", 960}, {"shake", "off"}},
                    0.5f, 0.25f, true, SHAKE_LEVEL::OFF},
        HandWritten{"TooLoud", {{"soundVolume", 5.0}, {"musicVolume", -1.0}, {"windowWidth", 3}, {"windowHeight", 960}, {"shake", "wobbly"}},
                    1.0f, 0.0f, false, SHAKE_LEVEL::FULL},
        HandWritten{"TooLarge", {{"windowWidth", 540}, {"windowHeight", 20000}, {"shake", "reduced"}}, 1.0f, 1.0f, false,
                    SHAKE_LEVEL::REDUCED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopVolumeSteps, RiseByAQuarterAndWrapToSilence) {
    const struct {
        float from, to;
    } steps[] = {{0.0f, 0.25f}, {0.25f, 0.5f}, {0.6f, 0.75f}, {0.75f, 1.0f}, {0.9f, 1.0f}, {1.0f, 0.0f}};
    for (const auto& s : steps) EXPECT_FLOAT_EQ(DesktopSettings::NextVolume(s.from), s.to) << s.from;
}

}  // namespace
}  // namespace contrail
