#include "host_options.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <strings.h>

#include "host/recorder.h"
#include "host/screen_keys.h"

namespace embrel {
namespace {

using Action = ParsedCommandLine::Action;

// A whole non-negative decimal number no larger than `max`.
bool ParseCount(const std::string& text, long max, long* out) {
    // The digit test comes first because strtol by itself accepts leading blanks, a sign and
    // trailing letters. Here "-5", " 5", "5x" and the empty string all fail, and *out keeps its
    // old value.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol reports overflow through errno but never clears it, so an ERANGE left from an earlier
    // call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno == ERANGE || value > max) return false;
    *out = value;
    return true;
}

// An X window id: decimal, or hexadecimal after 0x as xscreensaver writes it.
bool ParseWindowId(const std::string& text, unsigned long* out) {
    // A bare "0x" is too short to count as hexadecimal, so its x then fails the decimal test.
    // "0x1A" leaves "1A", which is read as 26.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos)
        return false;
    errno = 0;
    // Read as unsigned long long, at least 64 bits wide, so that 0x100000000 is seen whole and
    // refused even where unsigned long has 32 bits.
    const unsigned long long value = std::strtoull(digits.c_str(), nullptr, hex ? 16 : 10);
    // X ids are 32-bit, and 0 is no window.
    if (errno == ERANGE || value == 0 || value > 0xFFFFFFFFull) return false;
    *out = static_cast<unsigned long>(value);
    return true;
}

std::string NotAWindowId(const std::string& text) {
    return "'" + text + "' is not a window id (decimal, or hexadecimal after 0x)";
}

#ifdef EMBREL_BROWSER
// The browser's build: a page has no other program's windows and no
// monitors to choose, and nothing of the Windows shell sends it requests.
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

// What the browser build says of an option that needs the desktop, and
// what stands for it there; "" on the desktop.
std::string NotInTheBrowser(const char* what, const char* instead) {
    if (!kBrowser) return std::string();
    return std::string(what) + " is not available in the browser (" + instead + ")";
}

constexpr const char* kLending = "drawing into another program's window";
constexpr const char* kLendingInstead = "embrel on the desktop draws into an X11 window";

// Shared by the long and the single-dash spelling.
std::string ApplyRoot(const std::string&, ParsedCommandLine* p) {
    if (std::string why = NotInTheBrowser(kLending, kLendingInstead); !why.empty()) return why;
    p->options.root = true;
    return std::string();
}

std::string ApplyWindowId(const std::string& value, ParsedCommandLine* p) {
    if (std::string why = NotInTheBrowser(kLending, kLendingInstead); !why.empty()) return why;
    if (!ParseWindowId(value, &p->options.windowId)) return NotAWindowId(value);
    return std::string();
}

// A window id wins over --root, in either order, as with screensaver hacks:
// xscreensaver's settings dialog runs its preview as "--root --window-id ID".
void WindowIdWins(host::Options* o) {
    if (o->windowId != 0) o->root = false;
}

// Options that ask for two different screens; "" when there are none.
std::string ConflictIn(const host::Options& o) {
    if (o.headless && o.LentWindow())
        return "--headless shows nothing, so it draws into no window (--root, --window-id)";
    if (o.windowed && o.LentWindow())
        return "--windowed makes a window of Embrel's own; --root and --window-id draw into "
               "another program's";
    if (o.fullscreen && o.LentWindow())
        return "--fullscreen makes Embrel's own window take the screen; --root and --window-id "
               "draw into another program's";
    if (o.monitor != 0 && o.LentWindow())
        return "--monitor places Embrel's own window; --root and --window-id draw into another "
               "program's, where it already is";
    return std::string();
}

// The framework's flags that only the Windows shell gives (a DDE
// conversation, an OLE server's start, registration): in the browser
// they end the run with one line instead of the program's failure box;
// on the desktop they keep their meaning.
std::string ShellFlagInTheBrowser(const std::vector<std::string>& programArgs) {
    if (!kBrowser) return std::string();
    static const char* const kShellFlags[] = {"dde",       "embedding",  "automation", "register",
                                              "regserver", "unregister", "unregserver"};
    for (const std::string& arg : programArgs) {
        if (arg.size() < 2 || arg[0] != '-') continue;
        for (const char* flag : kShellFlags) {
            if (strcasecmp(arg.c_str() + 1, flag) == 0)
                return arg +
                       ": the Windows shell's requests (-dde, -embedding, -automation, "
                       "-register, -unregister) are not available in the browser";
        }
    }
    return std::string();
}

const std::vector<HostOption> kOptions = {
    {"--help", nullptr, "show this help and exit",
     [](const std::string&, ParsedCommandLine* p) {
         p->action = Action::kHelp;
         return std::string();
     }},
    {"--version", nullptr, "show the version and exit",
     [](const std::string&, ParsedCommandLine* p) {
         // Help outranks version in either order: "--version --help" and "--help --version" both
         // end as kHelp. Version in turn replaces a display check or a monitor list.
         if (p->action != Action::kHelp) p->action = Action::kVersion;
         return std::string();
     }},
    {"--check-display", nullptr,
     "say whether a screen can be had, and exit: 0 when it can,\n1 when not",
     [](const std::string&, ParsedCommandLine* p) {
         // Replaces only the default action, so of --check-display and --monitor list the one
         // given first stands.
         if (p->action == Action::kRun) p->action = Action::kCheckDisplay;
         return std::string();
     }},
    {"--headless", nullptr, "run without a screen (frames kept in memory)",
     [](const std::string&, ParsedCommandLine* p) {
         p->options.headless = true;
         return std::string();
     }},
    {"--windowed", nullptr, "keep a window instead of taking the whole screen",
     [](const std::string&, ParsedCommandLine* p) {
         p->options.windowed = true;
         p->options.fullscreen = false;
         return std::string();
     }},
    {"--fullscreen", nullptr, "take the whole screen, as a run without --windowed does",
     [](const std::string&, ParsedCommandLine* p) {
         p->options.fullscreen = true;
         p->options.windowed = false;
         return std::string();
     }},
    {"--monitor", "N",
     "show the screen on monitor N (from 1); '--monitor list'\nprints the monitors and exits",
     [](const std::string& value, ParsedCommandLine* p) {
         if (std::string why =
                 NotInTheBrowser("choosing a monitor", "the page shows it where its tab is");
             !why.empty())
             return why;
         if (value == "list") {
             if (p->action == Action::kRun) p->action = Action::kListMonitors;
             return std::string();
         }
         long n = 0;
         if (!ParseCount(value, 1000, &n) || n < 1)
             return "'" + value + "' is not a monitor (1 or more, or list)";
         p->options.monitor = static_cast<int>(n);
         return std::string();
     }},
    {"--vsync", nullptr,
     "show frames in step with the display's refresh, which then\nsets the pace (--max-fps still "
     "caps it)",
     [](const std::string&, ParsedCommandLine* p) {
         p->options.vsync = true;
         return std::string();
     }},
    {"--frames", "N", "end after N frames, as if Escape were pressed",
     [](const std::string& value, ParsedCommandLine* p) {
         long n = 0;
         if (!ParseCount(value, std::numeric_limits<long>::max(), &n))
             return "'" + value + "' is not a number of frames (0 or more)";
         p->options.frames = n;
         return std::string();
     }},
    {"--max-fps", "N", "at most N frames a second (0: no limit; default 60,\nheadless no limit)",
     [](const std::string& value, ParsedCommandLine* p) {
         long n = 0;
         if (!ParseCount(value, 100000, &n))
             return "'" + value + "' is not a frame rate (0 to 100000)";
         p->options.maxFps = static_cast<int>(n);
         return std::string();
     }},
    // What this build records, from its recorders' rows.
    {"--record", "PATH", host::RecordHelp(),
     [](const std::string& value, ParsedCommandLine* p) {
         if (value.empty()) return std::string("needs a path");
         std::string why;
         if (!host::CheckRecordPath(value, &why)) return why;
         p->options.record = value;
         return std::string();
     }},
    {"--stats", nullptr, "print frames, frames per second and where the time went",
     [](const std::string&, ParsedCommandLine* p) {
         p->options.stats = true;
         return std::string();
     }},
    {"--root", nullptr, "draw on the root window (screensaver mode, X11)", ApplyRoot},
    {"--window-id", "ID",
     "draw into the existing X window ID (decimal, or hex after\n"
     "0x), also beside --root; XSCREENSAVER_WINDOW in the\n"
     "environment means the same",
     ApplyWindowId},
    // xscreensaver's programs: lines write them so; the framework has no
    // flags of these names.
    {"-root", nullptr, "as --root (xscreensaver's programs: lines write it so)", ApplyRoot},
    {"-window-id", "ID", "as --window-id (xscreensaver's spelling)", ApplyWindowId},
};

// Matches the whole name exactly, with no abbreviations. The pointer goes into kOptions, which is
// const, so it stays good for the rest of the run.
const HostOption* Find(const std::string& name) {
    for (const HostOption& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// "--frames needs a number", from what --help calls the value.
std::string MissingValue(const HostOption& option) {
    // Call this only for a row that takes a value: a std::string cannot be built from a null
    // pointer.
    const std::string value = option.value;
    const std::string what = value == "N"      ? "a number"
                             : value == "PATH" ? "a path"
                             : value == "ID"   ? "a window id"
                                               : value;
    return std::string(option.name) + " needs " + what;
}

}  // namespace

const std::vector<HostOption>& HostOptions() {
    return kOptions;
}

std::string UsageText() {
    std::string text =
        "usage: embrel [host options] [program arguments]\n"
        "\n"
        "Plays the flame until Escape is pressed.\n"
        "\n"
        "Host options:\n";
    constexpr size_t kHelpColumn = 19;
    constexpr size_t kHelpWidth = 59;  // 78 columns in all
    for (const HostOption& option : kOptions) {
        std::string line = std::string("  ") + option.name;
        if (option.value) line += std::string(" ") + option.value;
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        for (const char* help = option.help; *help != '\0';) {
            const char* end = help;
            while (*end != '\0' && *end != '\n') ++end;
            // A line longer than the width goes on at its last space before it.
            const char* next = end;
            if (static_cast<size_t>(end - help) > kHelpWidth) {
                const char* space = help + kHelpWidth;
                while (space > help && *space != ' ') --space;
                if (space > help) end = next = space;
            }
            line.append(help, end);
            text += line + "\n";
            line.assign(kHelpColumn, ' ');
            help = *next == '\n' || *next == ' ' ? next + 1 : next;
        }
    }
    // The keys, after the options: the program's everywhere, the screen's
    // where the desktop's screen answers them (a page has keys of its own).
    text += "\nKeys:\n";
    for (const host::ScreenKeyRow& row : host::kScreenKeys) {
        if (kBrowser && row.does != host::ScreenKey::kProgram) continue;
        for (const char* name : row.names) {
            if (name == nullptr) continue;
            std::string line = std::string("  ") + name;
            line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
            line += row.help;
            // A second key is told as doing what the first does.
            if (name != row.names[0]) line += std::string(", as ") + row.names[0];
            text += line + "\n";
        }
    }
    text +=
        "\n"
        "Program arguments are the framework's: a document path, or -p PATH, -pt PATH\n"
        "PRINTER DRIVER PORT, -dde, -embedding, -automation, -unregister.\n"
        "A path that starts with '/' is always a path.\n"
        "\n"
        "Exit status: 0 after Escape or --frames, 1 after a failure, 2 for a bad option.\n";
    // A page has no signals.
    if (!kBrowser)
        text += "A run ended by SIGINT, SIGTERM or SIGHUP cleans up, then ends by that signal.\n";
    return text;
}

ParsedCommandLine ParseHostOptions(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    auto fail = [&](std::string message) {
        result.action = Action::kUsageError;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            result.programArgs.insert(result.programArgs.end(), args.begin() + i + 1, args.end());
            break;
        }
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        const HostOption* option = Find(name);
        if (option == nullptr) {
            // Whatever is not ours and is no long option is the program's.
            if (arg.rfind("--", 0) == 0) return fail("unknown option '" + arg + "'");
            result.programArgs.push_back(arg);
            continue;
        }
        if (option->value == nullptr) {
            if (hasValue) return fail(name + " takes no value");
        } else if (!hasValue) {
            if (i + 1 >= args.size()) return fail(MissingValue(*option));
            value = args[++i];
        }
        if (std::string why = option->apply(value, &result); !why.empty())
            return fail(name + ": " + why);
    }
    if (result.action == Action::kRun || result.action == Action::kCheckDisplay) {
        if (std::string why = ConflictIn(result.options); !why.empty()) return fail(why);
        if (std::string why = ShellFlagInTheBrowser(result.programArgs); !why.empty())
            return fail(why);
    }
    WindowIdWins(&result.options);
    return result;
}

void TakeScreensaverWindow(const char* value, ParsedCommandLine* parsed) {
    if (parsed->action != Action::kRun && parsed->action != Action::kCheckDisplay) return;
    if (value == nullptr || *value == '\0') return;
    const host::Options& o = parsed->options;
    // The command line's own choice of screen stands.
    if (o.windowId != 0 || o.headless || o.windowed || o.fullscreen || o.monitor != 0) return;
    if (!ParseWindowId(value, &parsed->options.windowId)) {
        parsed->action = Action::kUsageError;
        parsed->error = "XSCREENSAVER_WINDOW: " + NotAWindowId(value);
        return;
    }
    WindowIdWins(&parsed->options);
}

}  // namespace embrel
