// The window remembered between runs: what one run's WindowMemory reads
// from host.ini, and when it writes it back.
#include "host/sdl/window_memory.h"

#include <gtest/gtest.h>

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
        {"[Screen\nFullScreen=1\n", "line 1: '[Screen' is no section"},
        {"\x89PNG\r\n\x1a\n", "line 1: '\x89PNG' is no setting"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(host::ParseHostSettings(c.text, &problem), host::HostSettings{}) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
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
    std::string reason;
    ASSERT_TRUE(host::WriteHostSettings(path, settings, &reason)) << reason;
    EXPECT_EQ(host::ReadHostSettings(path).settings, settings);
    EXPECT_EQ(FilesIn(dir / "config/Embrel"), std::vector<std::string>{"host.ini"});

    std::filesystem::create_directories(dir / "folder.ini");
    host::SettingsFile folder = host::ReadHostSettings(dir / "folder.ini");
    EXPECT_EQ(folder.problem, "it is not a regular file");
    EXPECT_FALSE(folder.writable) << "what is not ours is left alone";

    std::ofstream(dir / "big.ini") << std::string(70 * 1024, ';');
    EXPECT_FALSE(host::ReadHostSettings(dir / "big.ini").writable);

    std::ofstream(dir / "broken.ini") << "garbage\n";
    host::SettingsFile broken = host::ReadHostSettings(dir / "broken.ini");
    EXPECT_EQ(broken.problem, "line 1: 'garbage' is no setting");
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
    host::HostSettings want;
    want.window = Rect{1, 2, 800, 600};
    EXPECT_EQ(Read(path), host::FormatHostSettings(want));

    // An older version's file: its mode line goes at the next save, even
    // where the window is where it says.
    const std::string old = "[Screen]\nFullScreen=0\n[Window]\nX=1\nY=2\nWidth=640\nHeight=480\n";
    std::ofstream(path) << old;
    host::WindowMemory older;
    EXPECT_EQ(StderrOf([&] { older.Load(path); }), "") << "read without complaint";
    EXPECT_EQ(older.Place(), (Rect{1, 2, 640, 480}));
    older.Save(older.Place());
    want.window = Rect{1, 2, 640, 480};
    EXPECT_EQ(Read(path), host::FormatHostSettings(want));
    older.Save(older.Place());
    EXPECT_EQ(Read(path), host::FormatHostSettings(want));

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
