#pragma once
// A headless engine for tests: steps whole frames (and so physics steps) with a fixed frame time,
// captures the log, and reads assets from a folder of the test's choosing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/runtime/Engine.h"

namespace contrail::test {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The folder of test assets (tests/fixtures/assets) unless a test names another.
    virtual std::string AssetsDir() const;
    virtual engine::EngineOptions Options() const;

    void SetUp() override;
    void TearDown() override;

    void Step(int frames = 1, float frameSeconds = kFrame);
    // Frames of kFrame until at least `seconds` have passed.
    void StepSeconds(float seconds);

    bool LogContains(const std::string& text) const;
    // Index of the first log line equal to `line`, or -1.
    int LogIndex(const std::string& line) const;

    engine::World& world() { return engine_->world(); }
    engine::Engine& engine() { return *engine_; }

    std::unique_ptr<engine::Engine> engine_;
    engine::ScriptedInput input_;
    std::vector<std::string> log_;
    std::vector<std::string> errors_;
};

}  // namespace contrail::test
