// The window remembered between runs: what one run's WindowMemory reads
// from host.ini, and when it writes it back.
#include "host/sdl/window_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/temp_dir.h"

namespace {

using host::Rect;

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostSettingsTest, RoundTripAndWhatTheyMeanWhenPartsAreMissing) {
    host::HostSettings full;
    full.window = Rect{-1200, 40, 800, 600};
    std::string problem = "stale";
    EXPECT_EQ(host::ParseHostSettings(host::FormatHostSettings(full), &problem), full);
    EXPECT_EQ(problem, "");
    host::HostSettings none;
    EXPECT_EQ(host::ParseHostSettings("", &problem), none);
    EXPECT_EQ(host::ParseHostSettings("; only a comment\n[Other]\nKey=value\n", &problem), none);
    EXPECT_EQ(problem, "");
    const host::HostSettings cased = host::ParseHostSettings(
        "[screen]\r\nfullscreen = 1\r\n[WINDOW]\r\nx=1\r\ny=2\r\nwidth=3\r\nheight=4\r\n",
        &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(cased.window, std::optional<Rect>(Rect{1, 2, 3, 4}));
    // Blanks around a number, as an editor leaves them, are no part of it.
    const host::HostSettings spaced =
        host::ParseHostSettings("[Window]\nX = 5 \nY=\t6\t\r\nWidth= 7  \nHeight=8 \r\n", &problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(spaced.window, std::optional<Rect>(Rect{5, 6, 7, 8}));
}

// Older versions kept the mode the last run ended in; a plain run takes the
// whole screen now, so the line is read without complaint and means
// nothing, whatever it says, and the file is written without it.
TEST(HostSettingsTest, TheOldModeLineIsPassedOverAndNeverWritten) {
    for (const char* text :
         {"[Screen]\nFullScreen=0\n[Window]\nX=1\nY=2\nWidth=800\nHeight=600\n",
          "[screen]\nfullscreen = 1\n[Window]\nX=1\nY=2\nWidth=800\nHeight=600\n",
          "[Screen]\nFullScreen=yes\n[Window]\nX=1\nY=2\nWidth=800\nHeight=600\n"}) {
        std::string problem = "stale";
        const host::HostSettings read = host::ParseHostSettings(text, &problem);
        EXPECT_EQ(problem, "") << text;
        EXPECT_TRUE(read.oldModeLine) << text;
        EXPECT_EQ(read.window, (Rect{1, 2, 800, 600})) << text;
        const std::string written = host::FormatHostSettings(read);
        EXPECT_EQ(written.find("FullScreen"), std::string::npos) << written;
        EXPECT_EQ(written.find("[Screen]"), std::string::npos) << written;
    }
    std::string problem;
    EXPECT_FALSE(host::ParseHostSettings("[Window]\nFullScreen=1\n", &problem).oldModeLine)
        << "only the [Screen] section had it";
}

TEST(HostSettingsTest, ABrokenFileCountsForNothingAndSaysWhere) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"[Window]\nX=1\nY=2\nWidth=3\n", "the window needs all of X, Y, Width and Height"},
        {"[Window]\nX=1\nY=2\nWidth=0\nHeight=4\n", "line 4: Width is not a size: '0'"},
        {"[Window]\nX=1e3\n", "line 2: X is not a coordinate: '1e3'"},
        {"[Window]\nX=99999999999\n", "line 2: X is not a coordinate: '99999999999'"},
        {"garbage\n[window]\nheight=tall\n", "line 3: Height is not a size: 'tall'"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(host::ParseHostSettings(c.text, &problem), host::HostSettings{}) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

// The host owns [Window]'s X, Y, Width and Height (and the old [Screen]
// FullScreen, which it drops); everything else in host.ini is another's,
// passed over when read and kept where it was when written, as the
// framework keeps Embrel.ini.
TEST(HostSettingsTest, WhatIsNotTheHostsIsPassedOverAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::optional<Rect> none;
    const Rect w{1, 2, 800, 600};
    const std::string ours = "X=1\nY=2\nWidth=800\nHeight=600\n";
    struct Case {
        const char* what;
        std::string before;
        std::optional<Rect> read;   // what the host takes from it
        std::optional<Rect> saved;  // the window written back
        std::string after;
    };
    const Case cases[] = {
        {"nothing yet", "", none, w,
         "; The screen's settings, kept by Embrel between runs.\n[Window]\n" + ours},
        {"lines that mean nothing and other sections",
         "garbage\n[Screen\n\x89PNG\n[Tools]\nEditor=vi\n", none, w,
         "garbage\n[Screen\n\x89PNG\n[Tools]\nEditor=vi\n\n[Window]\n" + ours},
        {"other keys of [Window], a comment among ours",
         "[Window]\nPlace=10,10\nX=5\n; "
         "mine\nY=6\nWidth=700\nHeight=500\nTheme=dark\n[Next]\na=1\n",
         Rect{5, 6, 700, 500}, w,
         "[Window]\nPlace=10,10\n" + ours + "; mine\nTheme=dark\n[Next]\na=1\n"},
        {"[Window] without ours: after its last setting", "[Window]\nPlace=10,10\n\n[Next]\na=1\n",
         none, w, "[Window]\nPlace=10,10\n" + ours + "\n[Next]\na=1\n"},
        {"a second [Window] is another's: not read, and kept",
         "[Window]\n" + ours + "[Window]\nX=7\nWidth=0\n", w, w,
         "[Window]\n" + ours + "[Window]\nX=7\nWidth=0\n"},
        {"the window no longer kept", "[Other]\nk=v\n[Window]\n" + ours, w, none, "[Other]\nk=v\n"},
        {"the old mode line goes, its section with it when empty",
         "; by hand\n[Screen]\nFullScreen=1\n[Window]\n" + ours, w, w,
         "; by hand\n[Window]\n" + ours},
        {"the old mode line goes, its section's other keys stay",
         "[Screen]\nFullScreen=1\nGamma=2\n", none, none, "[Screen]\nGamma=2\n"},
        {"a Windows editor's file", bom + "[Tools]\r\nEditor=notepad\r\n", none, w,
         bom + "[Tools]\r\nEditor=notepad\r\n\r\n[Window]\r\nX=1\r\nY=2\r\nWidth=800\r\nHeight="
               "600\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem = "stale";
        EXPECT_EQ(host::ParseHostSettings(c.before, &problem).window, c.read);
        EXPECT_EQ(problem, "");
        host::HostSettings saved;
        saved.window = c.saved;
        const std::string after = host::FormatHostSettings(saved, c.before);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(host::ParseHostSettings(after, &problem).window, c.saved) << "read back";
        EXPECT_EQ(host::FormatHostSettings(saved, after), after) << "written twice";
    }
}

TEST(HostSettingsTest, FilesMissingUnreadableOrWrittenWhole) {
    test_support::TempDir dir;
    const std::string path = dir / "config/Embrel/host.ini";
    host::SettingsFile missing = host::ReadHostSettings(path);
    EXPECT_EQ(missing.problem, "");
    EXPECT_TRUE(missing.writable);

    host::HostSettings settings;
    settings.window = Rect{10, 20, 640, 480};
    host::WindowMemory memory;
    memory.Load(path);
    memory.Save(settings.window);
    EXPECT_EQ(host::ReadHostSettings(path).settings, settings);
    EXPECT_EQ(FilesIn(dir / "config/Embrel"),
              (std::vector<std::string>{"host.ini", "host.ini.lock"}))
        << "no temporary left beside it";

    std::filesystem::create_directories(dir / "folder.ini");
    host::SettingsFile folder = host::ReadHostSettings(dir / "folder.ini");
    EXPECT_EQ(folder.problem, "it is not a regular file");
    EXPECT_FALSE(folder.writable) << "what is not ours is left alone";

    std::ofstream(dir / "big.ini") << std::string(70 * 1024, ';');
    EXPECT_FALSE(host::ReadHostSettings(dir / "big.ini").writable);

    std::ofstream(dir / "broken.ini") << "[Window]\nWidth=wide\n";
    host::SettingsFile broken = host::ReadHostSettings(dir / "broken.ini");
    EXPECT_EQ(broken.problem, "line 2: Width is not a size: 'wide'");
    EXPECT_TRUE(broken.writable) << "the host's own file is put right at the next save";
}

// What a block writes to stderr.
template <class F>
std::string StderrOf(F&& body) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

TEST(WindowMemoryTest, WhatOneRunSavesTheNextReads) {
    test_support::TempDir dir;
    const std::string path = dir / "config/Embrel/host.ini";
    {
        host::WindowMemory memory;
        memory.Load(path);
        EXPECT_EQ(memory.Place(), std::nullopt) << "no file yet";
        memory.Save(std::nullopt);
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing to keep, nothing written";
        memory.SetPlace({100, 50, 800, 600});
        EXPECT_EQ(memory.Place(), (Rect{100, 50, 800, 600}));
        memory.Save(Rect{120, 60, 1024, 768});
    }
    host::WindowMemory next;
    next.Load(path);
    EXPECT_EQ(next.Place(), (Rect{120, 60, 1024, 768})) << "the window as the run ended";
    EXPECT_EQ(Read(path),
              "; The screen's settings, kept by Embrel between runs.\n"
              "[Window]\nX=120\nY=60\nWidth=1024\nHeight=768\n")
        << "the window alone, not how the run ended";
}

// Two runs at once: the file is compared at the end with what it holds
// then, so the run that ends last is the one remembered, even where its
// window ended where it began.
TEST(WindowMemoryTest, TheRunThatEndsLastIsRemembered) {
    test_support::TempDir dir;
    const std::string path = dir / "host.ini";
    host::HostSettings first;
    first.window = Rect{1, 2, 640, 480};
    std::ofstream(path) << host::FormatHostSettings(first);
    host::WindowMemory a, b;
    a.Load(path);
    b.Load(path);
    b.Save(Rect{9, 9, 800, 600});
    a.Save(Rect{1, 2, 640, 480});
    EXPECT_EQ(Read(path), host::FormatHostSettings(first));
    EXPECT_TRUE(std::filesystem::exists(path + ".lock")) << "saved under the lock beside it";
}

// A lock file that cannot be opened is said, and the window saved without
// it, as after another run's lock held too long.
TEST(WindowMemoryTest, ALockFileThatCannotBeOpenedIsSaidAndTheWindowSaved) {
    test_support::TempDir dir;
    const std::string path = dir / "host.ini";
    std::filesystem::create_symlink(dir / "elsewhere", path + ".lock");
    host::WindowMemory memory;
    memory.Load(path);
    EXPECT_EQ(StderrOf([&] {
                  memory.Save(Rect{1, 2, 640, 480});
              }),
              "embrel: the screen settings in " + path + " are saved without their lock (" + path +
                  ".lock cannot be opened: it is a symbolic link)\n");
    host::WindowMemory next;
    next.Load(path);
    EXPECT_EQ(next.Place(), std::optional<Rect>(Rect{1, 2, 640, 480}));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere")) << "made through the link";
}

TEST(WindowMemoryTest, TheFileIsWrittenOnlyWhenTheEndDiffersAndOnlyAfterALoad) {
    test_support::TempDir dir;
    const std::string path = dir / "host.ini";
    const std::string byHand = "; kept by hand\n[Window]\nX=1\nY=2\nWidth=640\nHeight=480\n";
    std::ofstream(path) << byHand;

    host::WindowMemory unloaded;
    unloaded.Save(Rect{5, 5, 5, 5});
    EXPECT_EQ(Read(path), byHand) << "nothing read, nothing written";

    host::WindowMemory memory;
    memory.Load(path);
    memory.Save(Rect{1, 2, 640, 480});
    EXPECT_EQ(Read(path), byHand) << "the same window: the file as it was";
    memory.Save(Rect{1, 2, 800, 600});
    EXPECT_EQ(Read(path), "; kept by hand\n[Window]\nX=1\nY=2\nWidth=800\nHeight=600\n")
        << "the window anew, the comment kept";

    // An older version's file: its mode line goes at the next save, even
    // where the window is where it says.
    const std::string old = "[Screen]\nFullScreen=0\n[Window]\nX=1\nY=2\nWidth=640\nHeight=480\n";
    std::ofstream(path) << old;
    host::WindowMemory older;
    EXPECT_EQ(StderrOf([&] { older.Load(path); }), "") << "read without complaint";
    EXPECT_EQ(older.Place(), (Rect{1, 2, 640, 480}));
    // Nothing but the host's in it: written as new.
    const std::string without =
        "; The screen's settings, kept by Embrel between runs.\n[Window]\nX=1\nY=2\nWidth=640\n"
        "Height=480\n";
    older.Save(older.Place());
    EXPECT_EQ(Read(path), without);
    older.Save(older.Place());
    EXPECT_EQ(Read(path), without);

    // Another program's lines, written into the file while the run went
    // on, stay: the save starts from the file as it is then.
    host::WindowMemory during;
    during.Load(path);
    std::ofstream(path, std::ios::app) << "[Other]\nAdded=1\n";
    during.Save(Rect{3, 4, 640, 480});
    EXPECT_EQ(
        Read(path),
        "; The screen's settings, kept by Embrel between runs.\n[Window]\nX=3\nY=4\nWidth=640\n"
        "Height=480\n[Other]\nAdded=1\n");

    host::WindowMemory homeless;
    homeless.Load("");
    homeless.Save(Rect{1, 2, 3, 4});  // no home: nowhere to keep it, and nothing said
}

TEST(WindowMemoryTest, ABrokenFileIsSaidAndPutRightButWhatIsNotOursIsLeftAlone) {
    test_support::TempDir dir;
    const std::string broken = dir / "broken.ini";
    std::ofstream(broken) << "[Window]\nX=1\n";
    host::WindowMemory memory;
    EXPECT_EQ(StderrOf([&] { memory.Load(broken); }),
              "embrel: the screen settings in " + broken +
                  " are ignored: the window needs all of X, Y, Width and Height\n");
    EXPECT_EQ(memory.Place(), std::nullopt);
    memory.Save(std::nullopt);
    EXPECT_EQ(Read(broken), "; The screen's settings, kept by Embrel between runs.\n")
        << "put right though there is no window to keep";

    std::filesystem::create_directories(dir / "folder.ini");
    host::WindowMemory folder;
    EXPECT_NE(StderrOf([&] { folder.Load(dir / "folder.ini"); }), "");
    EXPECT_EQ(StderrOf([&] { folder.Save(Rect{1, 2, 3, 4}); }), "") << "not written, not said";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));

    std::ofstream(dir / "file") << "x";
    host::WindowMemory unreachable;
    EXPECT_EQ(StderrOf([&] { unreachable.Load(dir / "file/host.ini"); }),
              "embrel: the screen settings in " + dir / "file/host.ini" +
                  " are ignored: Not a directory\n");
    EXPECT_EQ(StderrOf([&] { unreachable.Save(Rect{1, 2, 3, 4}); }), "");

    // Missing, so written at the end of a run in a window; but its folder
    // is a link to nothing.
    std::filesystem::create_symlink("nowhere/host.ini", dir / "linked.ini");
    std::filesystem::create_symlink("missing-folder", dir / "nowhere");
    const std::string unwritable = dir / "linked.ini";
    host::WindowMemory stuck;
    stuck.Load(unwritable);
    EXPECT_EQ(
        StderrOf([&] {
            stuck.Save(Rect{1, 2, 3, 4});
        }),
        "embrel: the screen settings cannot be kept in " + unwritable + ": Not a directory\n");
    EXPECT_EQ(StderrOf([&] { stuck.Save(Rect{5, 6, 7, 8}); }), "") << "said once";
}

}  // namespace
