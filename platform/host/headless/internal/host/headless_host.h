// The host without a machine: frames, windows, boxes and the screen's state
// are kept in memory for tests to read, and keys come from a script.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/key_book.h"

namespace host {

class HeadlessHost final : public Host {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<BYTE> pixels;  // width x height, rows packed
        std::array<PALETTEENTRY, 256> palette{};
        BYTE At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    struct Window {
        HWND hwnd = nullptr;
        std::string title;
        int iconWidth = 0;  // 0 x 0: no icon
        int iconHeight = 0;
        int shown = 0;  // ShowWindow calls
        bool fullScreen = false;
        bool destroyed = false;
    };
    struct MessageBoxRecord {
        std::string caption;
        std::string text;
    };
    // A key's answer for (vk, frames shown so far, index of this query among
    // all key queries, from 0).
    using KeyScript = std::function<KeyState(int vk, long framesShown, long queryIndex)>;

    explicit HeadlessHost(const Options& options = {});

    // Set-up for tests.
    void SetHasDisplay(bool hasDisplay) { hasDisplay_ = hasDisplay; }
    void SetAcquireFails(bool fails) { acquireFails_ = fails; }
    void KeepAllFrames(bool keep) { keepAll_ = keep; }
    // A key held down (true) or let go; a press sets the "pressed since the
    // last query" bit until the next query of that key.
    void SetKeyDown(int vk, bool down);
    // Answers every key query while set (SetKeyDown is ignored meanwhile).
    void SetKeyScript(KeyScript script) { keyScript_ = std::move(script); }
    // How the boxes shown from now on are ended, as a user ends a dialog:
    // Enter gives the default button's id (IDOK when there is none), Escape
    // and the close box give the box's cancel id. Enter unless told.
    enum class BoxEnd { kEnter, kEscape, kCloseBox };
    void EndBoxesWith(BoxEnd how) { boxEnd_ = how; }
    // What ShowDialog returns, whatever EndBoxesWith says (-1: a box that
    // cannot be shown).
    void SetDialogAnswer(std::function<int(const DialogContent&)> answer) {
        dialogAnswer_ = std::move(answer);
    }

    // What happened.
    bool HasFrame() const { return hasFrame_; }
    const Frame& LastFrame() const;
    const std::vector<Frame>& AllFrames() const { return all_; }  // with KeepAllFrames(true)
    // Every window ever shown, in the order first shown.
    const std::vector<Window>& Windows() const { return windows_; }
    const Window* FindShownWindow(HWND hwnd) const;
    bool ScreenAcquired() const { return acquired_; }
    HWND ScreenWindow() const { return screenWindow_; }
    int AcquireCount() const { return acquireCount_; }
    int ReleaseCount() const { return releaseCount_; }
    bool PointerVisible() const { return pointerVisible_; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    // Copies of the boxes run (their icon pointer is cleared).
    const std::vector<DialogContent>& Dialogs() const { return dialogs_; }
    long KeyQueries() const { return keyQueries_; }

    // Host.
    void ShowWindow(HWND hwnd, const std::string& title, const Icon* icon) override;
    void DestroyWindow(HWND hwnd) override;
    bool HasDisplay() const override { return hasDisplay_; }
    bool AcquireScreen(HWND hwnd) override;
    bool SetMode(int width, int height) override;
    void ReleaseScreen() override;
    void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    int ShowDialog(const DialogContent& content) override;

protected:
    void ScanOut(const PALETTEENTRY* palette) override;
    KeyState PollKey(int vk) override;
    int DefaultMaxFps() const override { return 0; }

private:
    Window* Find(HWND hwnd);

    bool hasDisplay_ = true;
    bool acquireFails_ = false;
    bool keepAll_ = false;
    bool hasFrame_ = false;
    // A frame shown from the screen's own memory is read when someone looks
    // at it, as a display scans out at its refresh rather than per copy.
    mutable bool pending_ = false;
    mutable Frame last_;
    void Capture() const;
    std::vector<Frame> all_;
    std::vector<Window> windows_;
    bool acquired_ = false;
    HWND screenWindow_ = nullptr;
    int acquireCount_ = 0;
    int releaseCount_ = 0;
    bool pointerVisible_ = true;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<DialogContent> dialogs_;
    std::function<int(const DialogContent&)> dialogAnswer_;
    BoxEnd boxEnd_ = BoxEnd::kEnter;
    KeyScript keyScript_;
    KeyBook keys_;
    long keyQueries_ = 0;
};

// Makes a new headless host with `options` the process's host (tests).
HeadlessHost& InstallHeadlessHost(const Options& options = {});

}  // namespace host
