// Message boxes and dialog boxes through SDL's own modal boxes. A box
// raised over the full-screen picture would be hidden behind it on many
// desktops, so the screen leaves full screen while the box is up.
//
// SDL shows a box from a process of its own (X11's in a fork, Wayland's
// through zenity) and waits for it, through any signal. That process is
// tied to the run (process::TiedForks): a quit signal kills it, so the wait
// ends and the box reads as closed, and it dies with the run however that
// ends. Once a quit was asked, no box is shown: the stderr line says what
// it would have.
#include <string>
#include <vector>

#include "process/quit_signal.h"
#include "sdl_host.h"

namespace host {

void SdlHost::LeaveFullScreenForBox(bool leave) {
    if (!screen_ || windowed_) return;
    if (leave) {
        SDL_SetWindowFullscreen(screen_, 0);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_SetWindowFullscreen(screen_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
        Redraw();
    }
}

// Over a lent window (a screensaver's) a box could not be answered: the
// keyboard is its owner's. The stderr line still says what the box would.
void SdlHost::ShowMessageBox(const std::string& caption, const std::string& text) {
    if (!Video() || ScreenIsLent() || QuitRequested()) return;
    LeaveFullScreenForBox(true);
    {
        process::TiedForks tied;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), screen_);
    }
    LeaveFullScreenForBox(false);
}

int SdlHost::ShowDialog(const DialogContent& content) {
    if (!Video() || ScreenIsLent()) return -1;
    if (QuitRequested()) return content.cancelId;
    std::string message;
    for (const std::string& line : content.lines) {
        if (!message.empty()) message += '\n';
        message += line;
    }
    // Escape must end the box as a dialog's cancel does. SDL reports Escape
    // only as a button's id, so a box without a cancel button gives Escape
    // to its default button (else its first): the result then reads as that
    // button, where a dialog would say IDCANCEL.
    bool hasCancel = false, hasDefault = false;
    for (const DialogContent::Button& b : content.buttons) {
        hasCancel = hasCancel || b.id == content.cancelId;
        hasDefault = hasDefault || b.isDefault;
    }
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const DialogContent::Button& b : content.buttons) {
        Uint32 flags = 0;
        if (b.isDefault) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        const bool takesEscape =
            hasCancel ? b.id == content.cancelId : (hasDefault ? b.isDefault : buttons.empty());
        if (takesEscape) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, b.id, b.text.c_str()});
    }
    if (buttons.empty()) {
        // A box with no button could never be closed from the keyboard.
        buttons.push_back(
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1,
             "OK"});
    }
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = screen_;
    data.title = content.caption.c_str();
    data.message = message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    LeaveFullScreenForBox(true);
    int chosen = -1;
    int result = -1;
    {
        process::TiedForks tied;
        result = SDL_ShowMessageBox(&data, &chosen);
    }
    LeaveFullScreenForBox(false);
    // Ended by a quit signal: as Escape ends it.
    if (QuitRequested()) return content.cancelId;
    if (result != 0) return -1;
    // Closed without a button: the close box means cancel.
    return chosen == -1 ? content.cancelId : chosen;
}

}  // namespace host
