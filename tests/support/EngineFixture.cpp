/*
 * Runs an engine under test control, with scripted input and the log captured in memory. SetUp
 * installs the log sink before making the engine, so start-up lines are recorded too, and Step
 * then advances it frame by frame.
 */
#include "support/EngineFixture.h"

#include "engine/input/Input.h"

namespace contrail::test {

std::string EngineFixture::AssetsDir() const { return CONTRAIL_TEST_ASSETS; }

engine::EngineOptions EngineFixture::Options() const {
    engine::EngineOptions o;
    o.assetsDir = AssetsDir();
    return o;
}

void EngineFixture::SetUp() {
    engine::Log::SetQuiet(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
        log_.emplace_back(line);
        if (level == engine::LogLevel::Error) errors_.emplace_back(line);
    });
    engine_ = std::make_unique<engine::Engine>(Options());
    engine::Input::SetSource(&input_);
}

void EngineFixture::TearDown() {
    // The engine ends while the sink still works, so its closing lines are captured. The sink
    // holds this fixture's address and must be removed before the fixture dies.
    engine_.reset();
    engine::Input::SetSource(nullptr);
    engine::Log::SetSink(nullptr);
    engine::Log::SetQuiet(false);
}

void EngineFixture::Step(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) engine_->RunFrame(frameSeconds);
}

void EngineFixture::StepSeconds(float seconds) {
    // Adding 0.999 rounds a part frame up: 0.01 s is 0.6 of a frame and becomes 1.
    int frames = static_cast<int>(seconds / kFrame + 0.999f);
    Step(frames);
}

bool EngineFixture::LogContains(const std::string& text) const {
    for (const auto& l : log_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int EngineFixture::LogIndex(const std::string& line) const {
    for (std::size_t i = 0; i < log_.size(); ++i)
        if (log_[i] == line) return static_cast<int>(i);
    return -1;
}

}  // namespace contrail::test
