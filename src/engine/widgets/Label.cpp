/*
 * Turns a label's text into positioned glyphs and adds them to the draw as textured rectangles.
 * Setters and language changes only mark the layout dirty; the work waits until AddGeometry, where
 * Prepare picks a raster size for the current screen scale and runs Layout when something it
 * depends on has changed. Layout works in raster pixels, and scale_ takes its results back to
 * local units, so DrawGlyphs can place the same layout several times, for an effect and for the
 * face. Alignment, pivot and colours are applied while drawing and need no new layout.
 */
#include "engine/widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/scene/FieldReader.h"
#include "engine/widgets/Localization.h"

namespace engine {

namespace {
// The next code point of UTF-8 text; a broken sequence reads as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // The cast keeps bytes from 0x80 up positive, which the comparisons below need where char is
    // signed.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    // The lead byte gives the number of bytes that follow; -1 marks a continuation byte with no
    // lead before it.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For C3 A9, 0xC3 gives 3, then (3 << 6) | 0x29 is 0xE9.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed, so it is read next as a character of
        // its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Room every label keeps for its layout from the first one on: a score, a count or a price changes
// its length through a play, and a label that grew with it would allocate on the screen showing it.
constexpr std::size_t kGlyphsKept = 16;
constexpr std::size_t kLinesKept = 4;

// Raster sizes come in steps, so a label that is scaled by a tween reuses a few sizes of glyphs.
int QuantisePixels(float px) {
    // Whole pixels up to 48, steps of 4 up to 128, then steps of 16 with a ceiling of 256: 50
    // becomes 52 and 200 becomes 208.
    if (px <= 4.0f) return 4;
    if (px <= 48.0f) return static_cast<int>(std::lround(px));
    if (px <= 128.0f) return 4 * static_cast<int>(std::lround(px / 4.0f));
    return std::min(256, 16 * static_cast<int>(std::lround(px / 16.0f)));
}
}  // namespace

// Starts without a size; under the default overflow the first Prepare gives the widget the size of
// its text.
Label::Label() {
    width_ = 0.0f;
    height_ = 0.0f;
}

Label::~Label() {
    // The handler captures this, so it must not outlive the label.
    if (languageHandler_) Localization::languageChanged().Remove(languageHandler_);
}

void Label::SetText(const std::string& text) {
    // Cleared before the comparison, so that even an equal text stops the label following its key.
    key_.clear();
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
}

void Label::SetKey(std::string key) {
    key_ = std::move(key);
    RefreshFromKey();
}

void Label::RefreshFromKey() {
    if (key_.empty()) return;
    std::string_view text = Localization::GetView(key_);
    if (text == text_) return;
    // The view may point into a language table or at key_ itself, so the characters are copied at
    // once.
    text_.assign(text);
    dirty_ = true;
}

void Label::SetFontSize(float size) {
    if (size != fontSize_) dirty_ = true;
    fontSize_ = size;
}
void Label::SetAlignment(Alignment alignment) { alignment_ = alignment; }
void Label::SetEffect(Effect effect, Color color, float distance) {
    // The colour is left out because it is only applied while drawing; the distance sets the
    // outline's raster width.
    if (effect != effect_ || distance != effectDistance_) dirty_ = true;
    effect_ = effect;
    effectColor_ = color;
    effectDistance_ = distance;
}
void Label::SetOverflow(Overflow overflow) {
    if (overflow != overflow_) dirty_ = true;
    overflow_ = overflow;
}

void Label::OnEnable() {
    RefreshFromKey();  // the language may have changed while the label was hidden
    // One subscription for the label's whole life: pooled labels are shown and hidden all through a
    // play, and subscribing on every showing would allocate.
    if (!languageHandler_) languageHandler_ = Localization::languageChanged().Add([this] { RefreshFromKey(); });
}

void Label::Layout(TextEngine& text, int pixelSize, int outlinePixels) {
    glyphs_.clear();
    lineWidths_.clear();
    // A text has no more glyphs than bytes, so the loop below never grows the list.
    glyphs_.reserve(std::max(kGlyphsKept, text_.size()));
    lineWidths_.reserve(kLinesKept);
    float perUnit = static_cast<float>(pixelSize) / fontSize_;
    lineHeight_ = text.Metrics(pixelSize).lineHeight + spacingY_ * perUnit;
    float pen = 0.0f;
    int line = 0;
    const GlyphInfo* previous = nullptr;
    char32_t previousCode = 0;
    for (std::size_t i = 0; i < text_.size();) {
        char32_t cp = NextCodePoint(text_, i);
        if (cp == U'\n') {
            lineWidths_.push_back(pen);
            pen = 0.0f;
            ++line;
            // Kerning does not reach across a line break.
            previous = nullptr;
            continue;
        }
        const GlyphInfo* glyph = text.Glyph(cp, pixelSize, 0);
        // A character without a glyph takes no room, and previous stays as it was.
        if (!glyph) continue;
        if (previous) pen += text.Kerning(*previous, previousCode, cp, pixelSize);
        const GlyphInfo* outline = outlinePixels > 0 ? text.Glyph(cp, pixelSize, outlinePixels) : nullptr;
        glyphs_.push_back({glyph, outline, pen, line});
        pen += glyph->advance + spacingX_ * perUnit;
        previous = glyph;
        previousCode = cp;
    }
    // The last line has no newline to close it. This also keeps lineWidths_ from being empty,
    // which Prepare's max_element relies on.
    lineWidths_.push_back(pen);
    layoutPixels_ = pixelSize;
    layoutOutline_ = outlinePixels;
}

void Label::Prepare(DrawContext& context) {
    TextEngine& text = *context.graphics.text();
    float screenPerUnit = context.localToScreen.UniformScale() * context.pixelScale;
    int px = QuantisePixels(fontSize_ * screenPerUnit);
    int outline = effect_ == Effect::OUTLINE ? std::max(1, static_cast<int>(std::lround(effectDistance_ * px / fontSize_))) : 0;
    bool stale = dirty_ || layoutGeneration_ != context.graphics.generation() || layoutEngine_ != &text;
    if (!stale && px == requestPixels_ && outline == layoutOutline_) return;
    // Holds the size before any shrinking. Comparing against the shrunk size would lay a shrunk
    // label out again on every draw.
    requestPixels_ = px;
    Layout(text, px, outline);
    float k = fontSize_ / static_cast<float>(px);
    float maxLine = *std::max_element(lineWidths_.begin(), lineWidths_.end());
    Vector2 size{maxLine * k, static_cast<float>(lineWidths_.size()) * lineHeight_ * k};
    if (overflow_ == Overflow::SHRINK_CONTENT && size.x > 0.0f && size.y > 0.0f) {
        float fit = std::min({1.0f, width_ / size.x, height_ / size.y});
        // An overshoot of about 2% is let through rather than laid out a second time.
        if (fit < 0.98f) {
            int shrunk = QuantisePixels(fontSize_ * fit * screenPerUnit);
            Layout(text, shrunk, outline);
            // The exact fit goes into the scale while the raster size is rounded. Text 200 units
            // wide in a widget of 100 has fit 0.5: at font size 28 and 1.5 pixels per unit it is
            // rastered at 21 pixels and scaled by 14 / 21.
            k = fontSize_ * fit / static_cast<float>(shrunk);
            // Measured again, since metrics at the new raster size need not be in exact proportion
            // to the old ones.
            maxLine = *std::max_element(lineWidths_.begin(), lineWidths_.end());
            size = {maxLine * k, static_cast<float>(lineWidths_.size()) * lineHeight_ * k};
        }
    }
    scale_ = k;
    printed_ = size;
    if (overflow_ == Overflow::RESIZE_FREELY) SetSize(size);
    layoutGeneration_ = context.graphics.generation();
    layoutEngine_ = &text;
    dirty_ = false;
}

Label::Alignment Label::EffectiveAlignment() const {
    if (alignment_ != Alignment::AUTOMATIC) return alignment_;
    float column = PivotOffset(pivot()).x;
    return column < 0.25f ? Alignment::LEFT : column > 0.75f ? Alignment::RIGHT : Alignment::CENTER;
}

float Label::LineStart(int line, float k, Vector2 lo, Vector2 hi) const {
    float w = lineWidths_[static_cast<std::size_t>(line)] * k;
    switch (EffectiveAlignment()) {
        case Alignment::LEFT: return lo.x;
        case Alignment::RIGHT: return hi.x - w;
        default: return (lo.x + hi.x - w) * 0.5f;
    }
}

void Label::DrawGlyphs(DrawContext& context, float k, Vector2 offset, Color color, bool outlines) {
    Vector2 lo = localMin(), hi = localMax();
    float blockHeight = static_cast<float>(lineWidths_.size()) * lineHeight_ * k;
    float row = PivotOffset(pivot()).y;
    // Row 1 puts the block's top at the rectangle's top, row 0 its bottom at the bottom. With a
    // rectangle from -50 to 50, a block 40 high and row 0.5, top is 20 and the text runs down to
    // -20.
    float top = lo.y + (hi.y - lo.y) * row + blockHeight * (1.0f - row);
    for (const Placed& p : glyphs_) {
        const GlyphInfo* g = outlines ? p.outline : p.glyph;
        // A glyph without a valid region draws nothing, but its advance is already in the pen
        // positions after it.
        if (!g || !g->region.valid()) continue;
        float x0 = LineStart(p.line, k, lo, hi) + (p.penX + g->offsetX) * k + offset.x;
        float y1 = top - (static_cast<float>(p.line) * lineHeight_ + g->offsetY) * k + offset.y;
        context.AddRect(g->region, {x0, y1 - static_cast<float>(g->region.h) * k}, {x0 + static_cast<float>(g->region.w) * k, y1}, color);
    }
}

void Label::AddGeometry(DrawContext& context) {
    // Prepare and Layout divide by fontSize_ and use the text engine unchecked, so both are tested
    // here first.
    if (text_.empty() || color().a <= 0.0f || !context.graphics.text() || fontSize_ <= 0.0f) return;
    Prepare(context);
    // Text made only of newlines has lines but no glyphs.
    if (glyphs_.empty()) return;
    Color effect = effectColor_;
    // The effect fades together with the label.
    effect.a *= color().a;
    // Effects are added before the face so that the face lies over them. Local y points up, so a
    // positive distance drops the shadow right and down.
    if (effect_ == Effect::SHADOW) DrawGlyphs(context, scale_, {effectDistance_, -effectDistance_}, effect, false);
    if (effect_ == Effect::OUTLINE) DrawGlyphs(context, scale_, {}, effect, true);
    DrawGlyphs(context, scale_, {}, color(), false);
}

void Label::Read(FieldReader& fields) {
    Widget::Read(fields);
    std::string text;
    if (fields.Read("text", text)) SetText(text);
    std::string key;
    // Read after "text", because SetText clears key_. The key's text is not fetched here but in
    // OnEnable.
    if (fields.Read("key", ASSET_KIND::TEXT, key)) key_ = key;
    fields.Read("fontSize", fontSize_);
    fields.ReadEnum("alignment", alignment_,
               {{"Automatic", Alignment::AUTOMATIC}, {"Left", Alignment::LEFT}, {"Center", Alignment::CENTER}, {"Right", Alignment::RIGHT}});
    fields.ReadEnum("effect", effect_, {{"None", Effect::NONE}, {"Shadow", Effect::SHADOW}, {"Outline", Effect::OUTLINE}});
    fields.Read("effectColor", effectColor_);
    fields.Read("effectDistance", effectDistance_);
    fields.ReadEnum("overflow", overflow_,
               {{"ResizeFreely", Overflow::RESIZE_FREELY}, {"ShrinkContent", Overflow::SHRINK_CONTENT}, {"ClampContent", Overflow::CLAMP_CONTENT}});
    fields.Read("spacingX", spacingX_);
    fields.Read("spacingY", spacingY_);
    // The fields above were written directly, past the setters that would have marked the layout.
    dirty_ = true;
}

}  // namespace engine
