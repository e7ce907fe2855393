#include "host/headless_host.h"

#include "host/host_table.h"

namespace host {

HeadlessHost::HeadlessHost(const Options& options) : Host(options) {}

bool HeadlessHost::AcquireScreen(WindowId /*id*/) {
    acquired_ = true;
    return true;
}

bool HeadlessHost::SetMode(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    NoteMode(width, height);
    return true;
}

void HeadlessHost::ReleaseScreen() {
    acquired_ = false;
}

int HeadlessHost::ShowDialog(const DialogContent& content) {
    for (const DialogContent::Button& b : content.buttons) {
        if (b.isDefault) return b.id;
    }
    return 1;  // IDOK
}

extern const HostEntry kHeadlessHost = {
    "headless",
    false,
    [](const Options& options) -> std::unique_ptr<Host> {
        return std::make_unique<HeadlessHost>(options);
    },
};

}  // namespace host
