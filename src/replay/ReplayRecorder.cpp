/*
 * Turns a run into the stream a ReplayWriter stores: input as differences from the last recorded
 * state, plus window events and state hashes. The first Poll completes the start data with the
 * screen and language and hands it over. Save and Finish do that themselves if no frame was
 * polled, and both give the last polled frame as the run's length.
 */
#include "replay/ReplayRecorder.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecord.h"
#include "replay/ReplayWriter.h"

namespace contrail {

namespace {
// Room for one change: every field and the most touches, written raw.
constexpr std::size_t kChangeRoom = 64 + engine::InputRecord::kMaxTouches * 32;
}  // namespace

ReplayRecorder::ReplayRecorder(ReplayData start, const std::filesystem::path& recordFile, const std::filesystem::path& dataFolder,
                               engine::InputSource* inner)
    : start_(std::move(start)), writer_(std::make_unique<ReplayWriter>(recordFile, dataFolder, dataFolder / "Replays")), inner_(inner) {
    start_->frames = 0;
    start_->inputCount = 0;
    start_->inputs.clear();
    start_->appEvents.clear();
    start_->hashes.clear();
    last_.touches.reserve(engine::InputRecord::kMaxTouches);
    change_.reserve(kChangeRoom);
}

// Defined here because the header only forward-declares ReplayWriter, and unique_ptr needs the
// whole type to delete it.
ReplayRecorder::~ReplayRecorder() = default;

// A filled start_ means the writer has not been started. Moving from the optional does not empty
// it, so the reset is what makes later calls do nothing.
void ReplayRecorder::StartOnce() {
    if (!start_) return;
    writer_->Start(std::move(*start_));
    start_.reset();
}

void ReplayRecorder::Poll(engine::InputState& state) {
    if (inner_) inner_->Poll(state);
    const std::int64_t frame = engine::Time::frameCount();
    if (start_) {  // the screen and language the first frame ran with
        start_->screenWidth = engine::Screen::deviceWidth();
        start_->screenHeight = engine::Screen::deviceHeight();
        start_->language = engine::Application::systemLanguage();
        StartOnce();
    }
    // Set before the early return, so frames without a change still count towards the length.
    frames_ = frame;
    if (engine::InputRecord::Same(last_, state)) return;
    change_.clear();
    // Stored as the gap since the previous change: changes at frames 3 and 10 are written as 3 and
    // 7, as lastChange_ starts at 0.
    engine::InputRecord::PutVarint(static_cast<std::uint64_t>(frame - lastChange_), change_);
    engine::InputRecord::Encode(last_, state, change_);
    writer_->AddChange(change_);
    ++inputCount_;
    lastChange_ = frame;
    last_ = state;  // the touch list keeps its room
}

// innerIsPlatform_ tells a source given at construction, which gets the call, from an earlier
// window source, which is replaced. A null platform leaves Poll passing the state on as it came.
bool ReplayRecorder::Wrap(engine::InputSource* platform) {
    if (inner_ && !innerIsPlatform_) return inner_->Wrap(platform);
    inner_ = platform;
    innerIsPlatform_ = platform != nullptr;
    return true;
}

void ReplayRecorder::NoteAppEvent(bool pause, bool value) {
    using KIND = AppEvent::KIND;
    // The event belongs to the frame still to come: one noted after frame 60 is stored for frame
    // 61.
    KIND kind = pause ? (value ? KIND::PAUSED : KIND::RESUMED) : (value ? KIND::FOCUS_GAINED : KIND::FOCUS_LOST);
    writer_->AddEvent({engine::Time::frameCount() + 1, kind});
}

void ReplayRecorder::NoteHash(std::uint64_t hash) {
    writer_->AddHash(hash);
    ++hashCount_;
}

int ReplayRecorder::Save() {
    StartOnce();
    return writer_->Save(frames_);
}

ReplaySaver::STATE ReplayRecorder::SaveOutcome(int id, std::string& text) const { return writer_->Outcome(id, text); }

bool ReplayRecorder::Finish(std::string& error) {
    StartOnce();
    return writer_->Finish(frames_, error);
}

std::size_t ReplayRecorder::HeldBytes() const {
    return sizeof(*this) + change_.capacity() + last_.touches.capacity() * sizeof(engine::Touch) + writer_->HeldBytes();
}

void ReplayRecorder::Flush() { writer_->Flush(); }

}  // namespace contrail
