#pragma once
// A line or lines of text drawn from the glyph atlas, tinted by the widget's colour. The text is a
// fixed string or the text of a localisation key in the language shown (it follows language
// changes). Text is laid out inside the widget's rectangle: vertically by the pivot's row, each line
// horizontally by the alignment. fontSize is the em size in UI units; glyphs are rasterised for the
// size they appear on screen.
//
// Template fields ("type": "Label"): the Widget fields, "text", "key" (a localisation key; wins over
// "text"), "fontSize" 28, "alignment" "Automatic" (from the pivot) | "Left" | "Center" | "Right",
// "effect" "None" | "Shadow" | "Outline", "effectColor" [0.06, 0.14, 0.23, 1], "effectDistance" 2
// (UI units), "overflow" "ResizeFreely" (the widget takes the text's size) | "ShrinkContent" (text
// wider or taller than the widget is scaled down to fit) | "ClampContent" (the widget keeps its size),
// "spacingX" 0 and "spacingY" 0 (extra UI units between glyphs and between lines).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/TextEngine.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Label : public Widget {
public:
    enum class Alignment { AUTOMATIC, LEFT, CENTER, RIGHT };
    enum class Effect { NONE, SHADOW, OUTLINE };
    enum class Overflow { RESIZE_FREELY, SHRINK_CONTENT, CLAMP_CONTENT };

    Label();
    ~Label() override;

    const std::string& text() const { return text_; }
    // A fixed text; the label stops following a localisation key. The text is copied into the
    // label's own kept room, so a caller formatting into a kept buffer allocates nothing.
    void SetText(const std::string& text);
    const std::string& key() const { return key_; }
    // Shows the key's text in the language shown, now and after every language change.
    void SetKey(std::string key);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    Effect effect() const { return effect_; }
    void SetEffect(Effect effect, Color color, float distance);
    Overflow overflow() const { return overflow_; }
    void SetOverflow(Overflow overflow);
    // The size of the printed text in local units at the last layout (0 before any drawing).
    Vector2 printedSize() const { return printed_; }

    void Read(FieldReader& fields) override;
    void OnEnable() override;
    void AddGeometry(DrawContext& context) override;

private:
    struct Placed {
        const GlyphInfo* glyph;
        const GlyphInfo* outline;  // the glyph's outline, for the outline effect
        float penX;                // pixels from the start of its line
        int line;
    };

    void RefreshFromKey();
    void Layout(TextEngine& text, int pixelSize, int outlinePixels);
    void Prepare(DrawContext& context);
    Alignment EffectiveAlignment() const;
    float LineStart(int line, float k, Vector2 lo, Vector2 hi) const;
    void DrawGlyphs(DrawContext& context, float k, Vector2 offset, Color color, bool outlines);

    std::string text_;
    std::string key_;
    float fontSize_ = 28.0f;
    Alignment alignment_ = Alignment::AUTOMATIC;
    Effect effect_ = Effect::NONE;
    Color effectColor_{0.06f, 0.14f, 0.23f, 1.0f};
    float effectDistance_ = 2.0f;
    Overflow overflow_ = Overflow::RESIZE_FREELY;
    float spacingX_ = 0.0f, spacingY_ = 0.0f;

    // The last layout, in pixels of layoutPixels_.
    std::vector<Placed> glyphs_;
    std::vector<float> lineWidths_;
    float lineHeight_ = 0.0f;
    int layoutPixels_ = 0;   // the size laid out (smaller than asked when shrunk to fit)
    int requestPixels_ = 0;  // the size the screen asked for at the last layout
    int layoutOutline_ = 0;
    std::uint32_t layoutGeneration_ = 0;
    const TextEngine* layoutEngine_ = nullptr;
    bool dirty_ = true;
    float scale_ = 1.0f;  // local units per layout pixel
    Vector2 printed_;
    HandlerId languageHandler_ = 0;
};

}  // namespace engine
