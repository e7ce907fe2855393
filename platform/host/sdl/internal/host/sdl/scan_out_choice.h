// Which way the picture reaches the window. A renderer on the GPU scales the
// texture for nothing; a software one (SDL's own, or OpenGL on Mesa's
// llvmpipe, which SDL reports as accelerated) spends most of a frame's time
// scaling it, so there the host converts and scales the pixels itself into
// the window's own surface.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// EMBREL_SCANOUT: "auto" (or unset or empty) decides by the renderer,
// "texture" and "software" force a path.
enum class ScanOutAsk { kAuto, kTexture, kSurface };

// False, with `why` saying what is accepted, for any other value.
bool ParseScanOutAsk(const char* value, ScanOutAsk* ask, std::string* why);

// Whether SDL's renderer of this name draws through OpenGL (or OpenGL ES).
bool IsOpenGlRenderer(const char* rendererName);

// Whether a renderer draws on the processor: SDL's software renderer, or
// an OpenGL one whose GL_RENDERER names a software rasteriser. `glRenderer`
// may be null (no OpenGL renderer, or the string could not be read).
bool RendersInSoftware(const char* rendererName, uint32_t rendererFlags, const char* glRenderer);

// Whether the process's address space is limited (RLIMIT_AS, `ulimit -v`).
// OpenGL's software driver (Mesa's llvmpipe) reserves gigabytes of it for
// its threads and its compiler, and crashes inside itself where it cannot:
// under a limit no OpenGL is used at all, neither a renderer nor an
// OpenGL window, and the picture goes into the window's own surface.
bool AddressSpaceLimited();

}  // namespace host
