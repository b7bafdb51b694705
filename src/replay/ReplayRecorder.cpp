#include "replay/ReplayRecorder.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecord.h"

namespace contrail {

namespace {
ReplayRecorder* gCurrent = nullptr;
// Room kept up front for the inputs and hashes: hours of play before the first growth.
constexpr std::size_t kInputRoom = std::size_t{1} << 20;
constexpr std::size_t kHashRoom = 8192;
}  // namespace

ReplayRecorder::ReplayRecorder(ReplayData start, engine::InputSource* inner) : data_(std::move(start)), inner_(inner) {
    data_.frames = 0;
    data_.inputCount = 0;
    data_.inputs.clear();
    data_.inputs.reserve(kInputRoom);
    data_.appEvents.clear();
    data_.appEvents.reserve(64);
    data_.hashes.clear();
    data_.hashes.reserve(kHashRoom);
    last_.touches.reserve(engine::InputRecord::kMaxTouches);
    gCurrent = this;
}

ReplayRecorder::~ReplayRecorder() {
    if (gCurrent == this) gCurrent = nullptr;
}

ReplayRecorder* ReplayRecorder::Current() { return gCurrent; }

void ReplayRecorder::Poll(engine::InputState& state) {
    if (inner_) inner_->Poll(state);
    const std::int64_t frame = engine::Time::frameCount();
    if (data_.frames == 0) {  // the screen and language the first frame ran with
        data_.screenWidth = engine::Screen::deviceWidth();
        data_.screenHeight = engine::Screen::deviceHeight();
        data_.language = engine::Application::systemLanguage();
    }
    data_.frames = frame;
    if (engine::InputRecord::Same(last_, state)) return;
    engine::InputRecord::PutVarint(static_cast<std::uint64_t>(frame - lastChange_), data_.inputs);
    engine::InputRecord::Encode(last_, state, data_.inputs);
    ++data_.inputCount;
    lastChange_ = frame;
    last_ = state;  // the touch list keeps its room
}

bool ReplayRecorder::Wrap(engine::InputSource* platform) {
    if (inner_ && !innerIsPlatform_) return inner_->Wrap(platform);
    inner_ = platform;
    innerIsPlatform_ = platform != nullptr;
    return true;
}

ReplayData ReplayRecorder::Snapshot() const {
    ReplayData copy = data_;
    // An event noted after the last frame ran belongs to a frame the replay never gets to.
    while (!copy.appEvents.empty() && copy.appEvents.back().frame > copy.frames) copy.appEvents.pop_back();
    return copy;
}

void ReplayRecorder::NoteAppEvent(bool pause, bool value) {
    using KIND = AppEvent::KIND;
    KIND kind = pause ? (value ? KIND::PAUSED : KIND::RESUMED) : (value ? KIND::FOCUS_GAINED : KIND::FOCUS_LOST);
    data_.appEvents.push_back({engine::Time::frameCount() + 1, kind});
}

}  // namespace contrail
