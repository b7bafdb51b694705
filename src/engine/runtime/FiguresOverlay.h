#pragma once
// The frame figures a window shows in its top-left corner while F3 has them on: frames a second and
// the mean frame time over the last half second, in white bold text with a dark outline on a navy
// panel. It keeps its own draw list, drawn after the game's, and writes its text into a fixed buffer:
// showing it allocates nothing once its glyphs are on the atlas.

#include <array>

#include "engine/render/DrawList.h"

namespace engine {

class Graphics;
class TextureAtlas;

class FiguresOverlay {
public:
    void Toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // A frame of `seconds` (start to next start) has passed.
    void AddFrame(double seconds);
    // The text shown now ("60 fps  16.7 ms"), empty before the first half second.
    const char* text() const { return text_.data(); }
    // The corner's geometry for a picture of width x height logical pixels (720 UI units wide).
    const DrawList& Build(Graphics& graphics, float width, float height);

private:
    void AddPanel(const TextureAtlas& atlas, int page, float x0, float y0, float x1, float y1, float radius);

    bool shown_ = false;
    DrawList list_;
    double windowSeconds_ = 0.0;  // real time gathered since the text last changed
    int windowFrames_ = 0;        // frames in that time
    std::array<char, 40> text_{};
};

}  // namespace engine
