// The browser's host: the emulated screen on the page's canvas, put there
// in the page's frame callback; keys from the page's queue; boxes in the
// page. The browser cannot block, so the frame call yields to it
// (Asyncify) until the frame it is paced for, and the program's own loop
// runs as it is.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "host/host_table.h"
#include "host/scan_pixels.h"
#include "host/key_book.h"
#include "page.h"

namespace host {
namespace {

constexpr int kIdOk = 1;

class WebHost final : public Host {
public:
    explicit WebHost(const Options& options) : Host(options), page_(embrel_page_available() != 0) {}

    // The tab keeps the page's own name, "Embrel", and its icon (the favicon
    // is made from the program's): the frame window's caption names the
    // untitled document first, which the page never shows.
    void ShowWindow(WindowId /*id*/, const std::string& /*title*/, const Icon* /*icon*/) override {}
    void DestroyWindow(WindowId /*id*/) override {}

    bool HasDisplay() const override { return page_; }
    void ExplainNoDisplay() override {
        std::fprintf(stderr,
                     "embrel: there is no page to draw in (the web host needs the canvas of "
                     "index.html); run it with --headless to draw without one\n");
    }
    bool AcquireScreen(WindowId /*id*/) override {
        if (!page_) return false;
        // The canvas already fills the page; full screen needs the user's
        // gesture (a double-click or F), which the page takes itself.
        acquired_ = true;
        embrel_page_screen(1);
        embrel_page_pointer(pointerVisible_ ? 1 : 0);
        return true;
    }
    bool SetMode(int width, int height) override {
        if (!acquired_ || width <= 0 || height <= 0) return false;
        NoteMode(width, height);
        rgba_.assign(static_cast<size_t>(width) * height, 0xFF000000u);
        embrel_page_mode(width, height);
        return true;
    }
    void ReleaseScreen() override {
        if (!acquired_) return;
        acquired_ = false;
        pointerVisible_ = true;
        embrel_page_pointer(1);
        embrel_page_screen(0);
    }
    void SetPointerVisible(bool visible) override {
        pointerVisible_ = visible;
        if (page_) embrel_page_pointer(visible ? 1 : 0);
    }

    void ShowMessageBox(const std::string& caption, const std::string& text) override {
        if (!page_) return;
        embrel_page_box_begin(caption.c_str());
        for (const std::string& line : Lines(text)) embrel_page_box_line(line.c_str());
        embrel_page_box_button(kIdOk, "OK", 1);
        embrel_page_box_run(kIdOk);
    }
    int ShowDialog(const DialogContent& content) override {
        if (!page_) return -1;
        // On the console too, as MessageBoxA puts its boxes on stderr.
        std::string said = content.caption;
        for (size_t i = 0; i < content.lines.size(); ++i)
            said += (i == 0 ? ": " : " / ") + content.lines[i];
        std::printf("%s\n", said.c_str());
        std::fflush(stdout);
        embrel_page_box_begin(content.caption.c_str());
        for (const std::string& line : content.lines) embrel_page_box_line(line.c_str());
        for (const DialogContent::Button& b : content.buttons)
            embrel_page_box_button(b.id, b.text.c_str(), b.isDefault ? 1 : 0);
        // A box with no button could never be closed from the keyboard.
        if (content.buttons.empty()) embrel_page_box_button(kIdOk, "OK", 1);
        return embrel_page_box_run(content.cancelId);
    }

protected:
    void ScanOut(const Colour* palette) override {
        if (!page_) return;
        // Every frame goes out in a frame callback of the page: one the
        // pacer waited for, else the next. So a loop that is not paced
        // (--max-fps 0, or a late frame) still gives the browser its turn.
        if (!inFrame_) embrel_page_frame(0);
        inFrame_ = false;
        if (!acquired_ || ScreenBits() == nullptr) return;
        // The canvas takes RGBA bytes: red lowest in a little-endian word,
        // one pixel a screen pixel, through the sdl host's rows.
        const PixelTable table = MakePixelTable(palette, 0, 8, 16, 0xFF000000u);
        const int width = ModeWidth(), height = ModeHeight();
        const IndexedPixels screen = {ScreenBits(), ScreenPitch(), width, height};
        const SurfacePixels canvas = {reinterpret_cast<uint8_t*>(rgba_.data()),
                                      ptrdiff_t{4} * width, width, height};
        ScalePixels(screen, table, 1, canvas);
        embrel_page_show(rgba_.data(), width, height);
    }

    KeyState PollKey(int vk) override {
        if (page_) {
            // The page's queue in order, up to this query.
            for (int change; (change = embrel_page_take_key()) >= 0;) {
                if (change & 0x100)
                    keys_.Press(change & 0xFF);
                else
                    keys_.Release(change & 0xFF);
            }
        }
        return keys_.Query(vk);
    }

    void WaitFor(int64_t ns) override {
        if (!page_) return;
        embrel_page_frame(static_cast<double>(ns) / 1e6);
        inFrame_ = true;
    }
    int DefaultMaxFps() const override { return 60; }

private:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
        return lines;
    }

    const bool page_;
    bool acquired_ = false;
    bool pointerVisible_ = true;
    bool inFrame_ = false;  // the pacer's wait ended in a frame callback
    std::vector<uint32_t> rgba_;
    KeyBook keys_;
};

}  // namespace

extern const HostEntry kWebHost = {
    "web",
    true,
    [](const Options& options) -> std::unique_ptr<Host> {
        return std::make_unique<WebHost>(options);
    },
};

}  // namespace host
