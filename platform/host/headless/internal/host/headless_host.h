// The host without a machine, what --headless runs: no window, no screen
// to show, no key down but what --frames and a quit request make, and a box
// ends as Enter ends it. The frames go where every host sends them
// (--record, --stats). Tests script a host derived from it
// (tests/support/scripted_host.h).
#pragma once

#include <string>

#include "host/host.h"

namespace host {

class HeadlessHost : public Host {
public:
    explicit HeadlessHost(const Options& options = {});

    // Whether the program holds the screen: a check at the end of a run
    // asks that it was given back.
    bool ScreenAcquired() const { return acquired_; }

    // Host.
    void ShowWindow(WindowId /*id*/, const std::string& /*title*/, const Icon* /*icon*/) override {}
    void DestroyWindow(WindowId /*id*/) override {}
    bool HasDisplay() const override { return true; }
    bool AcquireScreen(WindowId id) override;
    bool SetMode(int width, int height) override;
    void ReleaseScreen() override;
    void SetPointerVisible(bool /*visible*/) override {}
    // MessageBoxA has written its stderr line; there is nothing to show.
    void ShowMessageBox(const std::string& /*caption*/, const std::string& /*text*/) override {}
    // The default button's id (IDOK when there is none), as Enter gives.
    int ShowDialog(const DialogContent& content) override;

protected:
    void ScanOut(const Colour* /*palette*/) override {}
    KeyState PollKey(int /*vk*/) override { return {}; }
    int DefaultMaxFps() const override { return 0; }
    bool RecordsInRealTime() const override { return false; }

private:
    bool acquired_ = false;
};

}  // namespace host
