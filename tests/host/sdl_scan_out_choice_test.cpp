// The rule of the way to the window, without SDL's video: which renderers
// draw on the processor, and what EMBREL_SCANOUT takes.
#include "host/sdl/scan_out_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(ScanOutChoiceTest, SoftwareRenderersAreKnownByTheirRasteriser) {
    struct Case {
        const char* name;
        uint32_t flags;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {"software", SDL_RENDERER_SOFTWARE, nullptr, true},
        {"software", 0, nullptr, true},
        {"opengl", SDL_RENDERER_ACCELERATED, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengles2", SDL_RENDERER_ACCELERATED, "softpipe", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "Software Rasterizer (swrast)", true},
        {"opengl", SDL_RENDERER_ACCELERATED, "AMD Radeon RX 6600 (radeonsi, navi23)", false},
        {"opengl", SDL_RENDERER_ACCELERATED, nullptr, false},
        // Only an OpenGL renderer's GL_RENDERER speaks for it.
        {"direct3d", SDL_RENDERER_ACCELERATED, "llvmpipe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::RendersInSoftware(c.name, c.flags, c.gl), c.software)
            << c.name << " on " << (c.gl ? c.gl : "(none)");
    }
}

TEST(ScanOutChoiceTest, TheOverrideTakesAutoTextureOrSoftware) {
    using host::ScanOutAsk;
    const std::pair<const char*, ScanOutAsk> good[] = {{nullptr, ScanOutAsk::kAuto},
                                                       {"", ScanOutAsk::kAuto},
                                                       {"auto", ScanOutAsk::kAuto},
                                                       {"texture", ScanOutAsk::kTexture},
                                                       {"software", ScanOutAsk::kSurface}};
    for (const auto& [value, want] : good) {
        ScanOutAsk ask = ScanOutAsk::kTexture;
        std::string why;
        EXPECT_TRUE(host::ParseScanOutAsk(value, &ask, &why)) << (value ? value : "(unset)");
        EXPECT_EQ(ask, want) << (value ? value : "(unset)");
    }
    ScanOutAsk ask = ScanOutAsk::kAuto;
    std::string why;
    EXPECT_FALSE(host::ParseScanOutAsk("Software", &ask, &why));
    EXPECT_EQ(why, "EMBREL_SCANOUT is 'Software'; it takes auto, texture or software");
}

}  // namespace
