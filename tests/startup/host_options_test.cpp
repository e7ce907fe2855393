// The host options: what is taken off the command line, what is passed on,
// and what is refused.
#include "host_options.h"
#include "monitor_list.h"
#include "host/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Action = embrel::ParsedCommandLine::Action;
using Args = std::vector<std::string>;

// Mixes `--name value` with `--name=value` in one command line: --frames takes 40 from the next
// word, --max-fps takes 0 from behind its equals sign. No word is left over, so programArgs has to
// end up empty.
TEST(HostOptions, TakesEveryOptionInBothForms) {
    auto p = embrel::ParseHostOptions({"--headless", "--windowed", "--frames", "40", "--max-fps=0",
                                       "--record", "out/f-%04d.png", "--stats", "--monitor", "2",
                                       "--vsync"});
    ASSERT_EQ(p.action, Action::kRun) << p.error;
    EXPECT_TRUE(p.options.headless);
    EXPECT_TRUE(p.options.windowed);
    EXPECT_FALSE(p.options.fullscreen);
    EXPECT_EQ(p.options.monitor, 2);
    EXPECT_TRUE(p.options.vsync);
    EXPECT_EQ(p.options.frames, 40);
    EXPECT_EQ(p.options.maxFps, 0);
    EXPECT_EQ(p.options.record, "out/f-%04d.png");
    EXPECT_TRUE(p.options.stats);
    EXPECT_TRUE(p.programArgs.empty());
}

TEST(HostOptions, DefaultsLeaveTheHostToChoose) {
    auto p = embrel::ParseHostOptions({});
    EXPECT_EQ(p.action, Action::kRun);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.frames, -1);
    EXPECT_EQ(p.options.maxFps, -1);
    EXPECT_TRUE(p.options.record.empty());
    EXPECT_FALSE(p.options.windowed);
    EXPECT_FALSE(p.options.fullscreen) << "nothing asked: the host takes the whole screen";
    EXPECT_EQ(p.options.monitor, 0);
    EXPECT_FALSE(p.options.vsync);
}

// Each flag has to clear the other as well as set itself. Both orders are tried, since a parser
// that only set flags would leave the two true together.
TEST(HostOptions, TheLastOfWindowedAndFullscreenCounts) {
    auto windowed = embrel::ParseHostOptions({"--fullscreen", "--windowed"});
    EXPECT_TRUE(windowed.options.windowed);
    EXPECT_FALSE(windowed.options.fullscreen);
    auto full = embrel::ParseHostOptions({"--windowed", "--fullscreen"});
    EXPECT_FALSE(full.options.windowed);
    EXPECT_TRUE(full.options.fullscreen);
}

// --help wins both before and after the list request, so the ranking does not depend on position.
// An ordinary option beside the request, such as --windowed, does not turn it back into a run.
TEST(HostOptions, MonitorListIsAnActionThatHelpOutranks) {
    EXPECT_EQ(embrel::ParseHostOptions({"--monitor", "list"}).action, Action::kListMonitors);
    EXPECT_EQ(embrel::ParseHostOptions({"--monitor=list", "--windowed"}).action,
              Action::kListMonitors);
    EXPECT_EQ(embrel::ParseHostOptions({"--monitor", "list", "--help"}).action, Action::kHelp);
    EXPECT_EQ(embrel::ParseHostOptions({"--help", "--monitor", "list"}).action, Action::kHelp);
}

TEST(HostOptions, MonitorListText) {
    const std::vector<host::Monitor> monitors = {{"eDP-1", {0, 0, 1366, 768}, 60},
                                                 {"", {-1920, -312, 1920, 1080}, 0}};
    EXPECT_EQ(embrel::MonitorListText(monitors),
              "1: eDP-1, 1366 x 768 at 0,0, 60 Hz (primary)\n"
              "2: monitor, 1920 x 1080 at -1920,-312\n");
}

// --headless is taken out from between the program's own words without disturbing their order. The
// -- is dropped, and what follows goes through unread: `--frames x` would be refused before it,
// because x is not a number.
TEST(HostOptions, PassesTheProgramsArgumentsOnInOrder) {
    auto p = embrel::ParseHostOptions(
        {"-p", "/tmp/doc.emb", "--headless", "-dde", "--", "--frames", "x"});
    ASSERT_EQ(p.action, Action::kRun);
    EXPECT_EQ(p.programArgs, (Args{"-p", "/tmp/doc.emb", "-dde", "--frames", "x"}));
    EXPECT_EQ(p.options.frames, -1) << "after --, nothing is a host option";
}

TEST(HostOptions, HelpAndVersion) {
    EXPECT_EQ(embrel::ParseHostOptions({"--help"}).action, Action::kHelp);
    EXPECT_EQ(embrel::ParseHostOptions({"--version"}).action, Action::kVersion);
    // --version comes first here, so this shows that help outranks it rather than merely being the
    // first one seen.
    EXPECT_EQ(embrel::ParseHostOptions({"--version", "--help"}).action, Action::kHelp);
    EXPECT_NE(embrel::UsageText().find("--max-fps"), std::string::npos);
}

TEST(HostOptions, RefusesBadOptions) {
    // Rows break different rules: an unknown name, a missing value, a number with a sign or
    // trailing letters, a number too large for its option, a flag given a value. For --record, the
    // ending must be a known one, and a PNG pattern may hold just one conversion, a number:
    // a-%d-%d.png has two and %s.png has the wrong kind.
    const Args bad[] = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--frames", "4x"},
        {"--frames=99999999999999999999"},
        {"--max-fps", ""},
        {"--max-fps", "1e3"},
        {"--max-fps", "1000000"},
        {"--record"},
        {"--record", "x.txt"},
        {"--record", "a-%d-%d.png"},
        {"--record", "%s.png"},
        {"--headless=yes"},
        {"--help=1"},
        {"--monitor"},
        {"--monitor", "0"},
        {"--monitor", "-1"},
        {"--monitor", "one"},
        {"--monitor", "1001"},
        {"--vsync=1"},
        {"--fullscreen=no"},
    };
    for (const Args& args : bad) {
        auto p = embrel::ParseHostOptions(args);
        EXPECT_EQ(p.action, Action::kUsageError) << args[0];
        EXPECT_FALSE(p.error.empty());
    }
    EXPECT_EQ(embrel::ParseHostOptions({"--bogus"}).error, "unknown option '--bogus'");
    EXPECT_EQ(embrel::ParseHostOptions({"--monitor", "0"}).error,
              "--monitor: '0' is not a monitor (1 or more, or list)");
}

// --help is made from the table: every option is listed once, with its
// value's name, at the start of its line.
TEST(HostOptions, HelpListsEveryOptionOfTheTable) {
    const std::string help = embrel::UsageText();
    for (const embrel::HostOption& option : embrel::HostOptions()) {
        // The newline and two spaces tie the match to the start of a line, so a mention of the
        // option inside another one's description does not count. The space added in the searches
        // below stops a name from matching a longer name that begins with it.
        std::string entry = std::string("\n  ") + option.name;
        if (option.value) entry += std::string(" ") + option.value;
        const size_t at = help.find(entry + " ");
        ASSERT_NE(at, std::string::npos) << option.name;
        // Searching again from one past the first hit finds only a second entry, which would mean
        // that the option is listed twice.
        EXPECT_EQ(help.find(entry + " ", at + 1), std::string::npos) << option.name;
    }
    EXPECT_EQ(embrel::ParseHostOptions({"--frames"}).error, "--frames needs a number");
    EXPECT_EQ(embrel::ParseHostOptions({"--record"}).error, "--record needs a path");
}

// --record's help is what this build's recorders say of their paths, on
// lines of at most 78 columns that go on at the help's column; with every
// recorder, it reads as it always has.
TEST(HostOptions, RecordHelpSaysWhatThisBuildRecords) {
    const std::string help = embrel::UsageText();
    const std::string option = "\n  --record PATH    ";
    const size_t from = help.find(option);
    ASSERT_NE(from, std::string::npos) << help;
    const size_t to = help.find("\n  --", from + 1);
    const std::string block = help.substr(from + 1, to - from);
    std::string joined = block.substr(option.size() - 1);
    joined.pop_back();
    for (size_t at; (at = joined.find("\n" + std::string(19, ' '))) != std::string::npos;)
        joined.replace(at, 20, " ");
    EXPECT_EQ(joined, host::RecordHelp());
    for (size_t at = 0, end; (end = block.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LE(end - at, 78u) << block.substr(at, end - at);

    std::string names;
    size_t said = 0;
    for (const host::RecorderEntry* row : host::CompiledRecorders()) {
        names += std::string(names.empty() ? "" : " ") + row->name;
        const size_t at = joined.find(row->helpPaths, said);
        EXPECT_NE(at, std::string::npos) << row->name << " in the table's order: " << joined;
        said = at;
    }
    if (names != "gif mp4 webm png") return;
    EXPECT_EQ(block,
              "  --record PATH    record what is shown: PATH.gif for one animated GIF (above\n"
              "                   50 a second, the frames on its 2-hundredth ticks), PATH.mp4\n"
              "                   (H.264) or PATH.webm (VP9) for a video, both in real time\n"
              "                   on a screen and frame for frame headless, or a name with %d\n"
              "                   (e.g. frame-%04d.png) for one PNG per frame; a file already\n"
              "                   of that name is replaced. In the file name (never its\n"
              "                   folders) %% stands for one %\n");
}

// After the options, --help names each key of the screen with what it does,
// before the program's arguments.
TEST(HostOptions, HelpListsTheKeysAfterTheOptions) {
    const std::string help = embrel::UsageText();
    const size_t options = help.find("\nHost options:\n");
    const size_t keys = help.find("\nKeys:\n");
    const size_t program = help.find("\nProgram arguments");
    ASSERT_NE(keys, std::string::npos) << help;
    EXPECT_LT(options, keys);
    EXPECT_LT(help.rfind("\n  -window-id ID "), keys) << "the keys come after every option";
    EXPECT_LT(keys, program);
    const std::string section = help.substr(keys, program - keys);
    for (const std::string key : {"Escape", "Alt+Enter", "F11", "F12", "Shift+F12"}) {
        const size_t at = section.find("\n  " + key + " ");
        ASSERT_NE(at, std::string::npos) << key << " is not listed:" << section;
        const size_t from = at + 3 + key.size();
        const std::string what = section.substr(from, section.find('\n', from) - from);
        EXPECT_GE(std::count(what.begin(), what.end(), ' '), 4) << key << " says not what it does";
    }
    EXPECT_NE(section.find("full screen and a window"), std::string::npos);
    EXPECT_NE(section.find("PNG"), std::string::npos);
    EXPECT_NE(section.find("video"), std::string::npos);
    // The whole list as a user reads it: a second key of a row is told as
    // doing what the first does.
    EXPECT_EQ(section,
              "\nKeys:\n"
              "  Escape           end the flame and the program\n"
              "  Alt+Enter        switch between full screen and a window\n"
              "  F11              switch between full screen and a window, as Alt+Enter\n"
              "  F12              save the picture as a PNG in the pictures folder's Embrel/\n"
              "  Shift+F12        start or stop a video (.mp4) in the videos folder's Embrel/\n");
}

// The screensaver's spellings, xscreensaver's single-dash ones among them;
// a single-dash word that is not in the table stays the framework's.
TEST(HostOptions, TakesTheLentWindowInEverySpelling) {
    struct Case {
        Args args;
        bool root;
        unsigned long windowId;
        Args programArgs;
    };
    // Hexadecimal is taken with either case of the prefix: 0X1F is 1 * 16 + 15 = 31. 4294967295 is
    // 0xFFFFFFFF, the largest id that fits in 32 bits. -rooted begins with -root yet is passed on,
    // so names have to match whole, and after -- even -root itself belongs to the program.
    const Case cases[] = {
        {{"--root"}, true, 0, {}},
        {{"-root", "-dde"}, true, 0, {"-dde"}},
        {{"--window-id", "12345"}, false, 12345, {}},
        {{"--window-id=0X1F"}, false, 31, {}},
        {{"-window-id", "0x1a00003", "-rooted"}, false, 0x1a00003, {"-rooted"}},
        {{"-window-id", "4294967295"}, false, 0xFFFFFFFFul, {}},
        {{"--", "-root"}, false, 0, {"-root"}},
    };
    for (const Case& c : cases) {
        auto p = embrel::ParseHostOptions(c.args);
        ASSERT_EQ(p.action, Action::kRun) << c.args[0] << ": " << p.error;
        EXPECT_EQ(p.options.root, c.root) << c.args[0];
        EXPECT_EQ(p.options.windowId, c.windowId) << c.args[0];
        EXPECT_EQ(p.programArgs, c.programArgs) << c.args[0];
    }
}

TEST(HostOptions, RefusesBadOrConflictingWindows) {
    const std::pair<Args, std::string> bad[] = {
        {{"--window-id"}, "--window-id needs a window id"},
        {{"--window-id", "0"},
         "--window-id: '0' is not a window id (decimal, or hexadecimal after 0x)"},
        {{"-window-id", "0x"},
         "-window-id: '0x' is not a window id (decimal, or hexadecimal after 0x)"},
        {{"--window-id", "12a"}, ""},
        {{"--window-id", "-5"}, ""},
        {{"--window-id", "0x100000000"}, ""},
        {{"--window-id", "99999999999999999999999"}, ""},
        {{"--root=1"}, "--root takes no value"},
        {{"--headless", "-root"}, ""},
        {{"--windowed", "--window-id", "7"}, ""},
        // A window id beside --root still names no window of Embrel's own.
        {{"--windowed", "--root", "--window-id", "7"},
         "--windowed makes a window of Embrel's own; --root and --window-id draw into another "
         "program's"},
        {{"-window-id", "7", "-root", "--headless"},
         "--headless shows nothing, so it draws into no window (--root, --window-id)"},
        // Full screen and a monitor are for a window of Embrel's own too,
        // whichever lent window is named and in whichever order.
        {{"--root", "--fullscreen"},
         "--fullscreen makes Embrel's own window take the screen; --root and --window-id draw "
         "into another program's"},
        {{"--fullscreen", "-window-id", "7"}, ""},
        {{"--windowed", "--fullscreen", "--root", "--window-id", "7"}, ""},
        {{"--root", "--monitor", "2"},
         "--monitor places Embrel's own window; --root and --window-id draw into another "
         "program's, where it already is"},
        {{"--monitor=1", "--window-id", "0x400EE5"}, ""},
        {{"-root", "-window-id", "7", "--monitor", "1"}, ""},
    };
    for (const auto& [args, error] : bad) {
        auto p = embrel::ParseHostOptions(args);
        EXPECT_EQ(p.action, Action::kUsageError) << args[0];
        if (!error.empty()) {
            EXPECT_EQ(p.error, error);
        }
        EXPECT_FALSE(p.error.empty());
    }
}

// The command lines xscreensaver builds: the daemon runs "embrel --root"
// (its -root rewritten) with XSCREENSAVER_WINDOW set, the settings dialog's
// preview "embrel --root --window-id ID" with the variable set as well. A
// window id wins over --root in either order and spelling; the command
// line's own id wins over the variable's.
TEST(HostOptions, AWindowIdWinsOverRoot) {
    struct Case {
        Args args;
        const char* env;
        bool root;
        unsigned long windowId;
    };
    const Case cases[] = {
        {{"--root", "--window-id", "0x400EE5"}, nullptr, false, 0x400EE5},
        {{"--window-id", "0x400EE5", "--root"}, nullptr, false, 0x400EE5},
        {{"-root", "-window-id", "0x400EE5"}, nullptr, false, 0x400EE5},
        {{"-window-id", "4198117", "-root"}, nullptr, false, 0x400EE5},
        {{"--root", "--window-id", "0x400EE5"}, "0x200001", false, 0x400EE5},
        {{"-window-id", "0x400EE5", "-root"}, "0x200001", false, 0x400EE5},
        {{"--root"}, "0x200001", false, 0x200001},
        {{"-root"}, "2097153", false, 0x200001},
        {{"--root"}, nullptr, true, 0},
        {{"-root"}, "", true, 0},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& arg : c.args) what += arg + " ";
        what += c.env ? std::string("XSCREENSAVER_WINDOW=") + c.env : "(unset)";
        auto p = embrel::ParseHostOptions(c.args);
        embrel::TakeScreensaverWindow(c.env, &p);
        ASSERT_EQ(p.action, Action::kRun) << what << ": " << p.error;
        EXPECT_EQ(p.options.root, c.root) << what;
        EXPECT_EQ(p.options.windowId, c.windowId) << what;
        EXPECT_TRUE(p.options.LentWindow()) << what;
        EXPECT_TRUE(p.programArgs.empty()) << what;
    }
}

// XSCREENSAVER_WINDOW counts as --window-id unless the command line chose
// the screen (a window of Embrel's own, full screen, a monitor, none at
// all); with -root (as xscreensaver starts a hack) it wins.
TEST(HostOptions, TakesXscreensaverWindowUnlessTheCommandLineChose) {
    struct Case {
        Args args;
        const char* env;
        unsigned long windowId;
    };
    const Case cases[] = {
        {{}, "0x400007", 0x400007},
        {{"-root"}, "123", 123},
        {{"--window-id", "5"}, "123", 5},
        {{"--headless"}, "123", 0},
        {{"--windowed"}, "123", 0},
        {{"--fullscreen"}, "123", 0},
        {{"--monitor", "2"}, "123", 0},
        {{}, "", 0},
        {{}, nullptr, 0},
    };
    for (const Case& c : cases) {
        auto p = embrel::ParseHostOptions(c.args);
        embrel::TakeScreensaverWindow(c.env, &p);
        ASSERT_EQ(p.action, Action::kRun) << (c.env ? c.env : "(unset)") << ": " << p.error;
        EXPECT_EQ(p.options.windowId, c.windowId) << (c.env ? c.env : "(unset)");
    }
    auto p = embrel::ParseHostOptions({"-root"});
    embrel::TakeScreensaverWindow("root", &p);
    EXPECT_EQ(p.action, Action::kUsageError);
    EXPECT_EQ(p.error,
              "XSCREENSAVER_WINDOW: 'root' is not a window id (decimal, or hexadecimal after 0x)");
    p = embrel::ParseHostOptions({"--help"});
    embrel::TakeScreensaverWindow("root", &p);
    EXPECT_EQ(p.action, Action::kHelp) << "--help is answered whatever the environment says";
}

// The two forms are one GIF file for the whole run and a PNG name with a number conversion in it.
TEST(HostOptions, AcceptsBothRecordForms) {
    EXPECT_EQ(embrel::ParseHostOptions({"--record", "run.gif"}).action, Action::kRun);
    EXPECT_EQ(embrel::ParseHostOptions({"--record=frames/%d.png"}).action, Action::kRun);
}

}  // namespace
