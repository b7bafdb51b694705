#pragma once
// A headless engine that can also draw: the test assets of the drawing tests, a Graphics with the SDL
// back ends, and helpers to build UI roots with cameras and to render the world to pixels.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/UIRoot.h"
#include "support/EngineFixture.h"

namespace contrail::test {

class DrawFixture : public EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_DRAW_TEST_ASSETS; }

    void TearDown() override {
        graphics_.reset();
        EngineFixture::TearDown();
    }

    engine::Graphics& graphics() {
        if (!graphics_) graphics_ = engine::CreateSdlGraphics(1.0f);
        return *graphics_;
    }

    // A root object with a UIRoot, and a camera child of that depth (the play root has depth 0).
    engine::GameObject* MakeRoot(const std::string& name, int cameraDepth, engine::Layer layer = engine::Layer::Play) {
        engine::GameObject* root = world().CreateObject(name);
        root->SetLayer(layer);
        root->AddComponent<engine::UIRoot>();
        engine::GameObject* cam = world().CreateObject(name + " Camera", root);
        cam->AddComponent<engine::Camera>()->SetDepth(cameraDepth);
        return root;
    }

    // Builds this frame's draw list for the screen.
    const engine::DrawList& Build() {
        renderer_.Build(world(), graphics(), static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
        return renderer_.drawList();
    }

    // Draws the world as a screenshot would; its pixels can then be read.
    void Render() {
        backendW_ = engine::Screen::width();
        backendH_ = engine::Screen::height();
        engine::SoftwareRenderBackend backend(backendW_, backendH_);
        Build();
        backend.Clear(renderer_.clearColor());
        backend.Draw(renderer_.drawList(), graphics().atlas());
        pixels_.assign(backend.pixels(), backend.pixels() + static_cast<std::ptrdiff_t>(backendW_) * backendH_);
    }

    // The colour of a screen pixel after Render (bottom-left origin), as 0xAARRGGBB; 0 off the screen.
    std::uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= backendW_ || y >= backendH_) return 0;
        return pixels_[static_cast<std::size_t>((backendH_ - 1 - y) * backendW_ + x)];
    }

    std::unique_ptr<engine::Graphics> graphics_;
    engine::Renderer renderer_;
    int backendW_ = 0, backendH_ = 0;
    std::vector<std::uint32_t> pixels_;  // the last Render, rows top to bottom
};

inline int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

}  // namespace contrail::test
