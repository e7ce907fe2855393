#include "host/sdl/sdl_host.h"

namespace host {
namespace {

// Placeholder until the SDL backend lands: no display is reachable.
class SdlHost final : public Host {
public:
    explicit SdlHost(const Options& options) : Host(options) {}
    void ShowWindow(HWND, const std::string&, const Icon*) override {}
    void DestroyWindow(HWND) override {}
    bool HasDisplay() const override { return false; }
    bool AcquireScreen(HWND) override { return false; }
    bool SetMode(int, int) override { return false; }
    void ReleaseScreen() override {}
    void SetPointerVisible(bool) override {}
    void ShowMessageBox(const std::string&, const std::string&) override {}
    int ShowDialog(const DialogContent&) override { return -1; }

protected:
    void ScanOut(const BYTE*, int, const PALETTEENTRY*) override {}
    KeyState PollKey(int) override { return {}; }
    int DefaultMaxFps() const override { return 60; }
};

}  // namespace

std::unique_ptr<Host> MakeSdlHost(const Options& options) {
    return std::make_unique<SdlHost>(options);
}

}  // namespace host
