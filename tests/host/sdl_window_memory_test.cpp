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
    full.fullScreen = false;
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
    EXPECT_EQ(cased.fullScreen, std::optional<bool>(true)) << problem;
    EXPECT_EQ(cased.window, std::optional<Rect>(Rect{1, 2, 3, 4}));
}

TEST(HostSettingsTest, ABrokenFileCountsForNothingAndSaysWhere) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"[Screen]\nFullScreen=yes\n", "line 2: FullScreen is 0 or 1, not 'yes'"},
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
    settings.fullScreen = true;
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
        EXPECT_EQ(memory.EndedFullScreen(), std::nullopt) << "no file yet";
        EXPECT_EQ(memory.Place(), std::nullopt);
        memory.SetPlace({100, 50, 800, 600});
        EXPECT_EQ(memory.Place(), (Rect{100, 50, 800, 600}));
        memory.Save(false, Rect{120, 60, 1024, 768});
    }
    host::WindowMemory next;
    next.Load(path);
    EXPECT_EQ(next.EndedFullScreen(), std::optional<bool>(false));
    EXPECT_EQ(next.Place(), (Rect{120, 60, 1024, 768})) << "the window as the run ended";
}

TEST(WindowMemoryTest, TheFileIsWrittenOnlyWhenTheEndDiffersAndOnlyAfterALoad) {
    test_support::TempDir dir;
    const std::string path = dir / "host.ini";
    const std::string byHand =
        "; kept by hand\n[Screen]\nFullScreen=1\n[Window]\nX=1\nY=2\n"
        "Width=640\nHeight=480\n";
    std::ofstream(path) << byHand;

    host::WindowMemory unloaded;
    unloaded.Save(false, Rect{5, 5, 5, 5});
    EXPECT_EQ(Read(path), byHand) << "nothing read, nothing written";

    host::WindowMemory memory;
    memory.Load(path);
    memory.Save(true, Rect{1, 2, 640, 480});
    EXPECT_EQ(Read(path), byHand) << "the same end: the file as it was";
    memory.Save(false, Rect{1, 2, 640, 480});
    host::HostSettings want;
    want.fullScreen = false;
    want.window = Rect{1, 2, 640, 480};
    EXPECT_EQ(Read(path), host::FormatHostSettings(want));

    host::WindowMemory homeless;
    homeless.Load("");
    homeless.Save(false, Rect{1, 2, 3, 4});  // no home: nowhere to keep it, and nothing said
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
    memory.Save(true, std::nullopt);
    EXPECT_EQ(Read(broken),
              "; The screen's settings, kept by Embrel between runs.\n"
              "[Screen]\nFullScreen=1\n");

    std::filesystem::create_directories(dir / "folder.ini");
    host::WindowMemory folder;
    EXPECT_NE(StderrOf([&] { folder.Load(dir / "folder.ini"); }), "");
    EXPECT_EQ(StderrOf([&] { folder.Save(true, std::nullopt); }), "") << "not written, not said";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.ini"));

    std::ofstream(dir / "file") << "x";
    host::WindowMemory unreachable;
    EXPECT_EQ(StderrOf([&] { unreachable.Load(dir / "file/host.ini"); }),
              "embrel: the screen settings in " + dir / "file/host.ini" +
                  " are ignored: Not a directory\n");
    EXPECT_EQ(StderrOf([&] { unreachable.Save(true, std::nullopt); }), "");

    // Missing, so written at the end; but its folder is a link to nothing.
    std::filesystem::create_symlink("nowhere/host.ini", dir / "linked.ini");
    std::filesystem::create_symlink("missing-folder", dir / "nowhere");
    const std::string unwritable = dir / "linked.ini";
    host::WindowMemory stuck;
    stuck.Load(unwritable);
    EXPECT_EQ(
        StderrOf([&] { stuck.Save(true, std::nullopt); }),
        "embrel: the screen settings cannot be kept in " + unwritable + ": Not a directory\n");
    EXPECT_EQ(StderrOf([&] { stuck.Save(false, std::nullopt); }), "") << "said once";
}

}  // namespace
