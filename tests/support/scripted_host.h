// The headless host as tests drive it: keys held down or answered by a
// script, the user's answer to the boxes, a display that is missing or
// refuses the screen; and what happened, kept for the test to read: the
// windows shown, the screen's state, the boxes, the frames.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_book.h"

namespace test_support {

class ScriptedHost : public host::HeadlessHost {
public:
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;  // width x height, rows packed
        std::array<host::Colour, 256> palette{};
        uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    };
    struct Window {
        host::WindowId id{};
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
    using KeyScript = std::function<host::KeyState(int vk, long framesShown, long queryIndex)>;
    // The id the user ends a box with (-1: a box that cannot be shown).
    using DialogAnswer = std::function<int(const host::DialogContent&)>;

    explicit ScriptedHost(const host::Options& options = {});

    // Set-up.
    void SetHasDisplay(bool hasDisplay) { hasDisplay_ = hasDisplay; }
    void SetAcquireFails(bool fails) { acquireFails_ = fails; }
    void KeepAllFrames(bool keep) { keepAll_ = keep; }
    // A key held down (true) or let go; a press sets the "pressed since the
    // last query" bit until the next query of that key.
    void SetKeyDown(int vk, bool down);
    // Answers every key query while set (SetKeyDown is ignored meanwhile).
    void SetKeyScript(KeyScript script) { keyScript_ = std::move(script); }
    // Ends the boxes shown from now on; unset, a box ends as the headless
    // host ends it, as Enter would.
    void SetDialogAnswer(DialogAnswer answer) { dialogAnswer_ = std::move(answer); }

    // What happened.
    bool HasFrame() const { return hasFrame_; }
    const Frame& LastFrame() const;
    const std::vector<Frame>& AllFrames() const { return all_; }  // with KeepAllFrames(true)
    // Every window ever shown, in the order first shown.
    const std::vector<Window>& Windows() const { return windows_; }
    const Window* FindShownWindow(host::WindowId id) const;
    host::WindowId ScreenWindow() const { return screenWindow_; }
    int AcquireCount() const { return acquireCount_; }
    int ReleaseCount() const { return releaseCount_; }
    bool PointerVisible() const { return pointerVisible_; }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    // Copies of the boxes run (their icon pointer is cleared).
    const std::vector<host::DialogContent>& Dialogs() const { return dialogs_; }
    long KeyQueries() const { return keyQueries_; }

    // Host.
    void ShowWindow(host::WindowId id, const std::string& title, const host::Icon* icon) override;
    void DestroyWindow(host::WindowId id) override;
    bool HasDisplay() const override { return hasDisplay_; }
    bool AcquireScreen(host::WindowId id) override;
    bool SetMode(int width, int height) override;
    void ReleaseScreen() override;
    void SetPointerVisible(bool visible) override { pointerVisible_ = visible; }
    void ShowMessageBox(const std::string& caption, const std::string& text) override;
    int ShowDialog(const host::DialogContent& content) override;

protected:
    void ScanOut(const host::Colour* palette) override;
    host::KeyState PollKey(int vk) override;

private:
    Window* Find(host::WindowId id);
    void Capture() const;

    bool hasDisplay_ = true;
    bool acquireFails_ = false;
    bool keepAll_ = false;
    bool hasFrame_ = false;
    // A frame shown from the screen's own memory is read when someone looks
    // at it, as a display scans out at its refresh rather than per copy.
    mutable bool pending_ = false;
    mutable Frame last_;
    std::vector<Frame> all_;
    std::vector<Window> windows_;
    host::WindowId screenWindow_{};
    int acquireCount_ = 0;
    int releaseCount_ = 0;
    bool pointerVisible_ = true;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<host::DialogContent> dialogs_;
    DialogAnswer dialogAnswer_;
    KeyScript keyScript_;
    host::KeyBook keys_;
    long keyQueries_ = 0;
};

// Makes a new scripted host with `options` the process's host.
ScriptedHost& InstallScriptedHost(const host::Options& options = {});

}  // namespace test_support
