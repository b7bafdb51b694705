// Labels through SDL2_ttf: the font chain, Korean text, layout and effects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawFixture.h"
#include "engine/render/SdlTextEngine.h"
#include "engine/render/TextureAtlas.h"
#include "engine/widgets/Label.h"

namespace contrail::test {
namespace {

class TextTest : public DrawFixture {
protected:
    // The base fixture is set up first because world() and MakeRoot are used here. On this 720 by
    // 1280 screen the UI origin lands at pixel (360, 640), and the black background means that any
    // lit pixel comes from a label.
    void SetUp() override {
        DrawFixture::SetUp();
        engine::Screen::SetResolution(720, 1280, false);
        root_ = MakeRoot("UI Root", 0);
        root_->GetComponentInChildren<engine::Camera>()->SetBackgroundColor(engine::Color::Black());
    }
    engine::Label* MakeLabel(const std::string& text, float size = 40) {
        auto* label = world().CreateObject("Label", root_)->AddComponent<engine::Label>();
        label->SetText(text);
        label->SetFontSize(size);
        return label;
    }
    // Lit pixels (red above 128) in a screen rectangle, bottom-left origin.
    int LitPixels(int x0, int y0, int x1, int y1) {
        // The upper bounds are exclusive, so neighbouring rectangles can share an edge without
        // counting a pixel twice. Each comparison adds 0 or 1.
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += Red(Pixel(x, y)) > 128;
        return lit;
    }
    engine::GameObject* root_ = nullptr;
};

TEST_F(TextTest, TheFirstFontOfTheChainHasHangul) {
    // The cast gives null if another text engine is in use, and the ASSERT then stops the test
    // before the pointer is followed.
    auto* text = dynamic_cast<engine::SdlTextEngine*>(graphics().text());
    ASSERT_NE(text, nullptr);
    ASSERT_GE(text->fontFiles().size(), 2u);
    EXPECT_NE(text->fontFiles()[0].find("NanumGothicBold"), std::string::npos) << text->fontFiles()[0];
    EXPECT_NE(text->fontFiles()[1].find("DejaVu"), std::string::npos) << text->fontFiles()[1];
    // U+D3EC is the first Korean syllable of the label text used below. Face 0 shows that the
    // glyph came from the first font of the chain and not from a fallback.
    const engine::GlyphInfo* po = text->Glyph(U'\uD3EC', 32, 0);
    ASSERT_NE(po, nullptr);
    EXPECT_TRUE(po->region.valid());
    EXPECT_EQ(po->face, 0);
}

TEST_F(TextTest, AKoreanLabelDrawsItsGlyphs) {
    engine::Label* label = MakeLabel("3포인트");
    MakeLabel("포인트 Score 1234 GAME OVER", 28)->transform().SetLocalPosition({0, 300, 0});
    MakeLabel("게임을 종료할까요? 72", 72)->transform().SetLocalPosition({0, 450, 0});
    Step();
    Render();
    engine::Vector2 size = label->printedSize();
    EXPECT_GT(size.x, 4 * 30.0f) << "four glyphs of about a 40-unit em";
    EXPECT_NEAR(size.y, 46.0f, 12.0f);
    // One UI unit is one pixel on this screen; the label sits at its centre.
    int lit = LitPixels(360 - static_cast<int>(size.x / 2), 640 - 25, 360 + static_cast<int>(size.x / 2), 640 + 25);
    EXPECT_GT(lit, 1000);
    // The other two labels are centred at heights 940 and 1090, so this bottom-left corner must
    // stay black.
    EXPECT_EQ(LitPixels(0, 0, 200, 200), 0);
}

TEST_F(TextTest, PivotAndAlignmentPlaceTheText) {
    engine::Label* left = MakeLabel("Score: 10", 28);
    // With the pivot at its left edge the text begins at pixel 360 - 340 = 20, at height 640 + 200
    // = 840. The checks below want light in columns 20 to 29 and none in columns 0 to 17, which
    // leaves two columns of slack for soft edges.
    left->SetPivot(engine::Pivot::LEFT);
    left->transform().SetLocalPosition({-340, 200, 0});
    engine::Label* shrunk = MakeLabel("A title far too long for its box", 40);
    shrunk->SetOverflow(engine::Label::Overflow::SHRINK_CONTENT);
    // The 200-unit box centred on 360 covers columns 260 to 460, and its centre height is 640 -
    // 200 = 440. The dark checks begin five pixels outside the box on either side, and the lit
    // check stays five pixels inside it.
    shrunk->SetSize({200, 60});
    shrunk->transform().SetLocalPosition({0, -200, 0});
    Step();
    Render();
    EXPECT_GT(LitPixels(20, 640 + 190, 30, 640 + 210), 0) << "starts at the left edge";
    EXPECT_EQ(LitPixels(0, 640 + 180, 18, 640 + 220), 0);
    EXPECT_LE(shrunk->printedSize().x, 202.0f);
    EXPECT_EQ(LitPixels(0, 400, 255, 480), 0) << "shrunk inside its 200-unit box";
    EXPECT_EQ(LitPixels(465, 400, 720, 480), 0);
    EXPECT_GT(LitPixels(265, 400, 455, 480), 0);
}

TEST_F(TextTest, OutlineAndShadowDrawInTheEffectColour) {
    engine::Label* label = MakeLabel("OK", 60);
    label->SetEffect(engine::Label::Effect::OUTLINE, {0, 0, 1, 1}, 3);
    Step();
    Render();
    int blue = 0, white = 0;
    for (int y = 600; y < 680; ++y)
        for (int x = 300; x < 420; ++x) {
            std::uint32_t p = Pixel(x, y);
            // Blue alone cannot tell the outline from the white face, since white is also high in
            // blue; the red channel separates them. Blended edge pixels may match neither test, so
            // the counts are only lower bounds.
            blue += Blue(p) > 200 && Red(p) < 60;
            white += Red(p) > 200 && Blue(p) > 200;
        }
    EXPECT_GT(blue, 100);
    EXPECT_GT(white, 100);
}

// Every size and outline is drawn from one open font per file of the chain, and a glyph comes out the
// same whatever sizes and outlines that font was switched through before: the same pixels, placed
// and advanced alike, as on an engine that draws nothing else.
TEST_F(TextTest, OneFontPerFileDrawsEverySizeAlike) {
    std::string error;
    engine::TextureAtlas freshAtlas, usedAtlas;
    auto fresh = engine::SdlTextEngine::Create(freshAtlas, error);
    auto used = engine::SdlTextEngine::Create(usedAtlas, error);
    ASSERT_TRUE(fresh && used) << error;
    for (int size : {13, 99, 7, 256})
        for (int outline : {0, 3, 1}) used->Glyph(U'W', size, outline);
    used->Glyph(U'\uD3EC', 40, 2);
    EXPECT_EQ(used->openFonts(), 1) << "four sizes and three outlines, one font";

    auto pixels = [](const engine::TextureAtlas& atlas, const engine::GlyphInfo& g) {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < g.region.h; ++y)
            for (int x = 0; x < g.region.w; ++x)
                out.push_back(atlas.pagePixels(g.region.page)[(g.region.y + y) * atlas.pageWidth(g.region.page) + g.region.x + x]);
        return out;
    };
    const std::u32string text = U"GAME OVER 1:07 \uD3EC";
    for (int size : {28, 60})
        for (int outline : {0, 3})
            for (char32_t c : text) {
                const engine::GlyphInfo* a = fresh->Glyph(c, size, outline);
                const engine::GlyphInfo* b = used->Glyph(c, size, outline);
                ASSERT_TRUE(a && b);
                std::string where = "size " + std::to_string(size) + " outline " + std::to_string(outline) + " U+" + std::to_string(c);
                EXPECT_EQ(a->advance, b->advance) << where;
                EXPECT_EQ(a->offsetX, b->offsetX) << where;
                EXPECT_EQ(a->offsetY, b->offsetY) << where;
                ASSERT_EQ(a->region.w, b->region.w) << where;
                ASSERT_EQ(a->region.h, b->region.h) << where;
                if (a->region.valid()) {
                    EXPECT_EQ(pixels(freshAtlas, *a), pixels(usedAtlas, *b)) << where;
                }
            }
    for (int size : {28, 60}) {
        EXPECT_EQ(fresh->Metrics(size).ascent, used->Metrics(size).ascent);
        EXPECT_EQ(fresh->Metrics(size).lineHeight, used->Metrics(size).lineHeight);
        for (std::size_t i = 1; i < text.size(); ++i)
            EXPECT_EQ(fresh->Kerning(*fresh->Glyph(text[i - 1], size, 0), text[i - 1], text[i], size),
                      used->Kerning(*used->Glyph(text[i - 1], size, 0), text[i - 1], text[i], size));
    }
}

// The characters of numbers come with the first glyph of an ordinary size, so a score counting on
// makes nothing new; a banner zooming in through large sizes makes only its own letters, and a
// number at such a size brings its fellows with its first digit.
TEST_F(TextTest, OnlyNumbersBringTheirFellowsAtLargeSizes) {
    std::string error;
    engine::TextureAtlas atlas;
    auto text = engine::SdlTextEngine::Create(atlas, error);
    ASSERT_TRUE(text) << error;
    auto madeBy = [&](char32_t c, int size) {  // atlas images added for one glyph
        std::uint64_t before = atlas.pageVersion(0);
        text->Glyph(c, size, 0);
        return static_cast<int>(atlas.pageVersion(0) - before);
    };
    const int numbers = static_cast<int>(engine::SdlTextEngine::kNumberCharacters.size());
    EXPECT_EQ(madeBy(U'A', 40), 1 + numbers);
    EXPECT_EQ(madeBy(U'7', 40), 0);
    EXPECT_EQ(madeBy(U'A', 200), 1);
    EXPECT_EQ(madeBy(U'B', 200), 1);
    EXPECT_EQ(madeBy(U'3', 200), numbers);
    EXPECT_EQ(madeBy(U'9', 200), 0);
}

}  // namespace
}  // namespace contrail::test
