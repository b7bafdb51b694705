// What tells the window that OpenGL would be drawn by the processor before it loads any: Mesa's own
// switch, the lack of a GPU device, an X server without direct rendering; every cause is named.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SoftwareGl.h"

namespace contrail::test {
namespace {

TEST(SoftwareGl, TheProcessorDrawsWhenMesaIsToldToOrNoGpuCanBeReached) {
    struct Case {
        engine::GlFacts facts;
        const char* because;  // a part of the reason; null: a GPU may draw
    };
    const engine::GlFacts gpu{"", true, true, true};  // a desktop with a GPU under X11
    auto with = [gpu](auto change) {
        engine::GlFacts f = gpu;
        change(f);
        return f;
    };
    const Case cases[] = {
        {gpu, nullptr},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "1"; }), "LIBGL_ALWAYS_SOFTWARE"},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "Yes"; }), "LIBGL_ALWAYS_SOFTWARE"},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "TRUE"; }), "LIBGL_ALWAYS_SOFTWARE"},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "0"; }), nullptr},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "false"; }), nullptr},
        {with([](engine::GlFacts& f) { f.alwaysSoftware = "2"; }), nullptr},  // not a value Mesa reads as true
        {with([](engine::GlFacts& f) { f.gpuDevice = false; }), "no GPU device"},
        {with([](engine::GlFacts& f) { f.directRendering = false; }), "no direct rendering"},  // Xvfb
        {with([](engine::GlFacts& f) { f.x11 = false, f.directRendering = false; }), nullptr},  // Wayland: nothing to ask
        {with([](engine::GlFacts& f) { f.x11 = false, f.gpuDevice = false; }), "no GPU device"},
    };
    for (const Case& c : cases) {
        std::string reason = engine::SoftwareGlReason(c.facts);
        std::string facts = "LIBGL_ALWAYS_SOFTWARE=\"" + c.facts.alwaysSoftware + "\" device " + std::to_string(c.facts.gpuDevice) +
                            " x11 " + std::to_string(c.facts.x11) + " direct " + std::to_string(c.facts.directRendering);
        if (!c.because) EXPECT_EQ(reason, "") << facts;
        else EXPECT_NE(reason.find(c.because), std::string::npos) << facts << ": " << reason;
    }
    std::string all = engine::SoftwareGlReason({"y", false, true, false});
    for (const char* part : {"LIBGL_ALWAYS_SOFTWARE", "no GPU device", "no direct rendering"})
        EXPECT_NE(all.find(part), std::string::npos) << all;
}

}  // namespace
}  // namespace contrail::test
