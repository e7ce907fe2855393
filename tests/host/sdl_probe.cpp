// Drives the sdl host on a real X server for sdl_probe.sh. Steps are
// handed over through marker files in the directory given first:
//   escape mode:  shown -> (script presses the screen's keys, 'a', then Escape) -> saw-a,
//                 released (saw-screen-key if a screen key ever reached the program) ->
//                 wait for go -> destroyed -> wait for go2 -> exit 0
//   sigterm mode: shown -> (script sends SIGTERM) -> released -> exit 0
//   lent mode:    as sigterm mode, drawing into the window whose id follows
//   held mode:    ('a' held down before the start) a-down-at-once if the
//                 first query of 'a' reads it down, else a-down at the first
//                 that does -> (script lets it go) -> a-up once a query reads
//                 it up -> exit 0
// Exit 3: no display, 4: no screen, 5: a step timed out, 6: SIGTERM did not
// read as a quit. The probe is a host's user, not the executable: it does
// not ask to end by the signal, so its status says what it saw.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kVkEscape = 0x1B;
constexpr int kVkA = 'A';
// The keys that are the screen's: F11, F12 and Enter (of Alt+Enter).
constexpr int kScreenKeys[] = {0x7A, 0x7B, 0x0D};

std::string g_dir;

void Mark(const char* name) {
    std::ofstream(g_dir + "/" + name) << name << "\n";
}

bool Exists(const char* name) {
    return std::ifstream(g_dir + "/" + name).good();
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

int main(int argc, char** argv) {
    const bool lentMode = argc == 4 && std::strcmp(argv[2], "lent") == 0;
    if (argc != 3 && !lentMode) {
        std::fprintf(stderr, "usage: sdl_probe DIR escape|sigterm|held|lent WINDOW-ID\n");
        return 2;
    }
    g_dir = argv[1];
    const bool sigtermMode = std::strcmp(argv[2], "sigterm") == 0;
    const bool heldMode = std::strcmp(argv[2], "held") == 0;

    host::Options options;
    options.maxFps = 0;
    if (lentMode) options.windowId = std::strtoul(argv[3], nullptr, 0);
    std::string why;
    std::unique_ptr<host::Host> h = host::Create(options, &why);
    if (!h) return 3;
    if (!h->HasDisplay()) return 3;

    // A small icon so ShowWindow's icon path runs too.
    host::Icon icon;
    icon.width = icon.height = 16;
    icon.argb.assign(16 * 16, 0xFFFF8000u);

    const auto window = static_cast<host::WindowId>(0x1234);
    h->ShowWindow(window, "Embrel probe \xE7\x82\x8E", &icon);
    if (!h->AcquireScreen(window) || !h->SetMode(kWidth, kHeight)) return 4;
    h->SetPointerVisible(false);

    // Four vertical bands (values 1..4) inside a one-pixel frame of value 5,
    // written into the screen's memory as the primary surface would.
    host::Colour palette[256] = {};
    palette[1] = {255, 0, 0, 0};
    palette[2] = {0, 255, 0, 0};
    palette[3] = {0, 0, 255, 0};
    palette[4] = {255, 255, 0, 0};
    palette[5] = {255, 255, 255, 0};
    const int pitch = h->ScreenPitch();
    uint8_t* pixels = h->ScreenBits();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
            pixels[static_cast<size_t>(y) * pitch + x] =
                edge ? 5 : static_cast<uint8_t>(1 + x / 160);
        }
    }

    if (heldMode) {
        // Before any frame: a key already down reads as down at once (where
        // the window has the keyboard by then; on Wayland it comes later).
        bool down = h->QueryKey(kVkA).down;
        if (down) Mark("a-down-at-once");
        for (int i = 0; i < 4000; ++i) {  // 20 s
            h->Present(palette);
            const bool now = h->QueryKey(kVkA).down;
            if (now && !down) Mark("a-down");
            if (down && !now) {
                Mark("a-up");
                h->ReleaseScreen();
                return 0;
            }
            down = down || now;
            Sleep(5);
        }
        return 5;
    }

    bool shown = false, sawA = false;
    for (int i = 0; i < 4000; ++i) {  // 20 s
        h->Present(palette);
        if (!shown) {
            Mark("shown");
            shown = true;
        }
        for (int vk : kScreenKeys) {
            const host::KeyState k = h->QueryKey(vk);
            if (k.down || k.pressedSinceLastQuery) Mark("saw-screen-key");
        }
        if (h->QueryKey(kVkA).pressedSinceLastQuery && !sawA) {
            sawA = true;
            Mark("saw-a");
        }
        if (h->QueryKey(kVkEscape).down) {
            h->ReleaseScreen();
            Mark("released");
            if (sigtermMode || lentMode) return h->QuitRequested() ? 0 : 6;
            for (int j = 0; j < 4000 && !Exists("go"); ++j) Sleep(5);
            h->DestroyWindow(window);
            Mark("destroyed");
            for (int j = 0; j < 4000 && !Exists("go2"); ++j) Sleep(5);
            h.reset();
            return Exists("go2") ? 0 : 5;
        }
        Sleep(5);
    }
    return 5;
}
