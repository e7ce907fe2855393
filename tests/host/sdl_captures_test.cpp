// F12 and Shift+F12 as one run's Captures makes them: the screen's values
// through the last presented palette in the pictures folder, a video from
// one press to the next in the videos folder, and what cannot be written
// handed to the host as a failure.
#include "host/sdl/captures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "support/png_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// A frame with every value once in its first row, and a palette in which
// no two entries are alike.
struct Frame {
    static constexpr int kWidth = 640, kHeight = 480, kPitch = 648;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kPitch) * kHeight);
    host::Colour palette[256];
    Frame() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kPitch; ++x)
                pixels[static_cast<size_t>(y) * kPitch + x] =
                    static_cast<uint8_t>(x < kWidth ? x * 7 + y : 0xEE);
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                          static_cast<uint8_t>(i * 3), 0};
    }
};

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScreenshotTest, AnIndexedPngOfTheScreensValuesUnderAFreeNameInAFolderMadeForIt) {
    test_support::TempDir dir;
    const std::string folder = dir / "Pictures/Embrel";
    const Frame frame;
    const std::string stem = host::CaptureStem(0);
    EXPECT_EQ(stem.size(), std::string("embrel-2024-05-01-12-30-05").size()) << stem;
    EXPECT_EQ(stem.rfind("embrel-19", 0), 0u) << stem;  // the epoch, in any time zone

    std::string first, second, error;
    ASSERT_TRUE(host::SaveScreenshot(folder, "shot", frame.pixels.data(), Frame::kPitch,
                                     Frame::kWidth, Frame::kHeight, frame.palette, &first, &error))
        << error;
    ASSERT_TRUE(host::SaveScreenshot(folder, "shot", frame.pixels.data(), Frame::kPitch,
                                     Frame::kWidth, Frame::kHeight, frame.palette, &second, &error))
        << error;
    EXPECT_EQ(first, folder + "/shot.png");
    EXPECT_EQ(second, folder + "/shot-2.png") << "never over the first";
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"shot-2.png", "shot.png"}))
        << "nothing else left in the folder";

    test_support::PngImage png;
    std::string why;
    ASSERT_TRUE(test_support::ReadPng(first, &png, &why)) << why;
    EXPECT_EQ(png.colorType, 3) << "indexed";
    EXPECT_EQ(png.bitDepth, 8);
    ASSERT_EQ(png.width, 640u);
    ASSERT_EQ(png.height, 480u);
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(png.palette[i].red, frame.palette[i].red);
        EXPECT_EQ(png.palette[i].green, frame.palette[i].green);
        EXPECT_EQ(png.palette[i].blue, frame.palette[i].blue);
    }
    size_t wrong = 0;
    for (uint32_t y = 0; y < png.height; ++y)
        for (uint32_t x = 0; x < png.width; ++x)
            wrong += png.At(x, y) != frame.pixels[static_cast<size_t>(y) * Frame::kPitch + x];
    EXPECT_EQ(wrong, 0u) << "pixels that are not the screen's values";
}

TEST(ScreenshotTest, AFolderThatCannotBeMadeOrWrittenIsSaidAndLeavesNothing) {
    test_support::TempDir dir;
    const Frame frame;
    std::ofstream(dir / "file") << "x";
    std::string path, error;
    EXPECT_FALSE(host::SaveScreenshot(dir / "file/Embrel", "s", frame.pixels.data(), Frame::kPitch,
                                      Frame::kWidth, Frame::kHeight, frame.palette, &path, &error));
    EXPECT_NE(error.find(dir / "file/Embrel"), std::string::npos) << error;
    if (geteuid() != 0) {  // root writes anywhere
        std::filesystem::create_directories(dir / "locked");
        chmod((dir / "locked").c_str(), 0555);
        EXPECT_FALSE(host::SaveScreenshot(dir / "locked", "s", frame.pixels.data(), Frame::kPitch,
                                          Frame::kWidth, Frame::kHeight, frame.palette, &path,
                                          &error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        EXPECT_TRUE(FilesIn(dir / "locked").empty());
    }
}

TEST(ScreenshotTest, FreeNamesSkipWhatIsThereLinksIncluded) {
    test_support::TempDir dir;
    EXPECT_EQ(host::FreeCaptureName(dir.path(), "v", ".mp4"), dir / "v.mp4");
    std::ofstream(dir / "v.mp4") << "x";
    // A dangling link is taken too.
    ASSERT_EQ(symlink("nowhere", (dir / "v-2.mp4").c_str()), 0);
    EXPECT_EQ(host::FreeCaptureName(dir.path(), "v", ".mp4"), dir / "v-3.mp4");
}

// A 64 x 48 screen (rows 72 bytes apart) and two palettes.
struct Screen {
    static constexpr int kWidth = 64, kHeight = 48, kPitch = 72;
    std::vector<uint8_t> bits = std::vector<uint8_t>(static_cast<size_t>(kPitch) * kHeight);
    host::Colour first[256], second[256];
    Screen() {
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(i * 7);
        for (int i = 0; i < 256; ++i) {
            first[i] = {static_cast<uint8_t>(i), 0, 0, 0};
            second[i] = {0, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 0};
        }
    }
    host::ScreenMemory Memory() const { return {bits.data(), kPitch, kWidth, kHeight}; }
};

// A frame's time at 30 a second, in nanoseconds.
constexpr int64_t kFrame = 1'000'000'000 / 30;

class CapturesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        env_.Set("XDG_PICTURES_DIR", pictures().c_str());
        env_.Set("XDG_VIDEOS_DIR", videos().c_str());
    }
    // With a '%' in them, as a user's folders may have: the keys' names are
    // files, never a pattern of --record's.
    std::string pictures() const { return dir_ / "100%done"; }
    std::string videos() const { return dir_ / "Videos 50%"; }
    // What is in FOLDER's Embrel/: the screenshots' (pictures()) or the videos' (videos()).
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder + "/Embrel", ec))
            names.push_back(e.path().string());
        return names;
    }
    // What `body` writes to stderr.
    template <class F>
    std::string StderrOf(F&& body) {
        testing::internal::CaptureStderr();
        body();
        return testing::internal::GetCapturedStderr();
    }
    host::Captures Make(const std::string& recording = "") {
        return host::Captures(recording, notice_,
                              [this](const std::string& e) { failures_.push_back(e); });
    }

    test_support::TempDir dir_;
    test_support::ScopedEnv env_;
    std::vector<std::string> failures_;
    host::Notice notice_;  // what is said on the screen
    Screen screen_;
};

TEST_F(CapturesTest, AScreenshotIsTheScreensValuesThroughTheLastPresentedPalette) {
    host::Captures captures = Make();
    EXPECT_EQ(StderrOf([&] { captures.SaveScreenshotNow(screen_.Memory()); }),
              "embrel: no frame has been shown yet, so there is no screenshot\n");
    EXPECT_EQ(notice_.Message(), "no frame has been shown yet, so there is no screenshot");
    EXPECT_TRUE(Files(pictures()).empty());

    captures.NoteFrame(screen_.Memory(), screen_.first, 0);
    captures.NoteFrame(screen_.Memory(), screen_.second, kFrame);
    const std::string said = StderrOf([&] { captures.SaveScreenshotNow(screen_.Memory()); });
    ASSERT_EQ(Files(pictures()).size(), 1u);
    EXPECT_TRUE(Files(videos()).empty()) << "a screenshot is no video";
    const std::string path = Files(pictures())[0];
    EXPECT_EQ(said, "embrel: saved the screenshot " + path + "\n");
    EXPECT_EQ(notice_.Message(),
              "saved " + path.substr(path.rfind('/') + 1) + " in " + pictures() + "/Embrel")
        << "on the screen, the name first";
    test_support::PngImage png;
    ASSERT_TRUE(test_support::ReadPng(path, &png));
    ASSERT_EQ(png.width, uint32_t{Screen::kWidth});
    ASSERT_EQ(png.height, uint32_t{Screen::kHeight});
    ASSERT_EQ(png.palette.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(png.palette[i].green, screen_.second[i].green) << "entry " << i;
        EXPECT_EQ(png.palette[i].blue, screen_.second[i].blue) << "entry " << i;
    }
    for (int y = 0; y < Screen::kHeight; ++y)
        for (int x = 0; x < Screen::kWidth; ++x)
            ASSERT_EQ(png.At(x, y), screen_.bits[static_cast<size_t>(y) * Screen::kPitch + x])
                << x << "," << y;
    EXPECT_TRUE(failures_.empty());
}

TEST_F(CapturesTest, NowhereToWriteIsTheRunsFailure) {
    env_.Set("XDG_PICTURES_DIR", nullptr);
    env_.Set("XDG_VIDEOS_DIR", nullptr);
    env_.Set("HOME", nullptr);
    host::Captures homeless = Make();
    homeless.NoteFrame(screen_.Memory(), screen_.first, 0);
    homeless.SaveScreenshotNow(screen_.Memory());
    EXPECT_EQ(notice_.Message(),
              "cannot save a screenshot: there is no pictures folder (HOME is not set)");
    homeless.StartOrStopVideo(60);
    EXPECT_EQ(notice_.Message(),
              "cannot record a video: there is no videos folder (HOME is not set)");
    EXPECT_FALSE(notice_.Recording());
    EXPECT_EQ(failures_, (std::vector<std::string>{
                             "cannot save a screenshot: there is no pictures folder (HOME is not "
                             "set)",
                             "cannot record a video: there is no videos folder (HOME is not "
                             "set)"}));
    failures_.clear();

    std::ofstream(dir_ / "file") << "x";
    std::ofstream(dir_ / "other") << "x";
    env_.Set("XDG_PICTURES_DIR", (dir_ / "file").c_str());
    env_.Set("XDG_VIDEOS_DIR", (dir_ / "other").c_str());
    host::Captures blocked = Make();
    blocked.NoteFrame(screen_.Memory(), screen_.first, 0);
    blocked.SaveScreenshotNow(screen_.Memory());
    blocked.StartOrStopVideo(60);
    ASSERT_EQ(failures_.size(), 2u);
    EXPECT_EQ(failures_[0], "cannot save a screenshot: cannot make " + dir_ / "file/Embrel" +
                                ": Not a directory");
    EXPECT_EQ(failures_[1],
              "cannot record a video: cannot make " + dir_ / "other/Embrel" + ": Not a directory");
    EXPECT_FALSE(blocked.VideoRunning());
}

// A video's frames and seconds, as ffprobe reads them (0 when it cannot).
struct Probed {
    int frames = 0;
    double seconds = 0;
};
Probed Probe(const std::string& path) {
    const std::string command =
        "ffprobe -v error -count_packets -select_streams v:0 -show_entries "
        "stream=nb_read_packets:format=duration -of default=nw=1 '" +
        path + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Probed probed;
    char line[128];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        std::sscanf(line, "nb_read_packets=%d", &probed.frames);
        std::sscanf(line, "duration=%lf", &probed.seconds);
    }
    return probed;
}

TEST_F(CapturesTest, AVideoRunsFromOnePressToTheNextAndNeverBesideARecording) {
    host::Captures recording = Make("run.gif");
    const std::string said = StderrOf([&] {
        recording.StartOrStopVideo(60);
        recording.StartOrStopVideo(60);
    });
    EXPECT_EQ(said,
              "embrel: a recording is already running (--record run.gif); Shift+F12 starts no "
              "other\n")
        << "said once";
    EXPECT_FALSE(recording.VideoRunning());
    notice_.Say("");
    recording.StartOrStopVideo(60);
    EXPECT_EQ(notice_.Message(),
              "a recording is already running (--record run.gif); Shift+F12 starts no other")
        << "on the screen at every press";
    EXPECT_FALSE(notice_.Recording());

    host::Captures captures = Make();
    const std::string started = StderrOf([&] { captures.StartOrStopVideo(30); });
    if (started == "embrel: video recording is not available in this build\n") {
        EXPECT_EQ(notice_.Message(), "video recording is not available in this build");
        GTEST_SKIP() << "no video recorder in this build";
    }
    ASSERT_TRUE(captures.VideoRunning()) << started;
    EXPECT_TRUE(notice_.Recording()) << "the mark while it records";
    ASSERT_EQ(Files(videos()).size(), 0u) << "nothing under its name before it is complete";
    // Frames at four times the video's rate, as a run without a limit shows
    // them: the video keeps one each 1 / 30 s, and lasts as long as they
    // were shown rather than a thirtieth of a second each.
    for (int i = 0; i < 60; ++i)
        captures.NoteFrame(screen_.Memory(), i % 2 ? screen_.first : screen_.second,
                           i * kFrame / 4);
    const std::string stopped = StderrOf([&] { captures.StartOrStopVideo(30); });
    EXPECT_FALSE(captures.VideoRunning());
    ASSERT_EQ(Files(videos()).size(), 1u);
    const std::string path = Files(videos())[0];
    EXPECT_EQ(started, "embrel: recording a video to " + path + "; Shift+F12 stops it\n");
    EXPECT_EQ(stopped, "embrel: saved the video " + path + "\n");
    EXPECT_FALSE(notice_.Recording());
    EXPECT_EQ(notice_.Message(), "saved the video " + path.substr(path.rfind('/') + 1) + " in " +
                                     videos() + "/Embrel");
    EXPECT_TRUE(Files(pictures()).empty()) << "a video goes to the videos folder alone";
    EXPECT_EQ(path.substr(path.size() - 4), ".mp4");
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    if (std::system("command -v ffprobe >/dev/null") == 0) {
        const Probed probed = Probe(path);
        EXPECT_EQ(probed.frames, 16);
        EXPECT_NEAR(probed.seconds, 16 / 30.0, 0.002);
    }

    // One still running at the end is completed there.
    StderrOf([&] { captures.StartOrStopVideo(30); });
    captures.NoteFrame(screen_.Memory(), screen_.first, 0);
    StderrOf([&] { captures.FinishVideo(); });
    EXPECT_FALSE(captures.VideoRunning());
    EXPECT_EQ(Files(videos()).size(), 2u);
    EXPECT_TRUE(failures_.empty());
}

// "saved" is said only of a file that is there: a video that no frame
// reached (stopped within one frame, or the run ended at once) makes none,
// and one whose name another instance took meanwhile goes under the next
// free name, which it says, the other's file kept.
TEST_F(CapturesTest, AVideoIsSavedOnlyWhereItIsAndNeverOverAnothersFile) {
    host::Captures captures = Make();
    const std::string started = StderrOf([&] { captures.StartOrStopVideo(30); });
    if (started == "embrel: video recording is not available in this build\n")
        GTEST_SKIP() << "no video recorder in this build";
    for (const bool atTheEnd : {false, true}) {
        SCOPED_TRACE(atTheEnd ? "the run ended" : "stopped within one frame");
        if (atTheEnd) StderrOf([&] { captures.StartOrStopVideo(30); });
        ASSERT_TRUE(captures.VideoRunning());
        const std::string said = StderrOf([&] {
            if (atTheEnd)
                captures.FinishVideo();
            else
                captures.StartOrStopVideo(30);
        });
        EXPECT_EQ(said,
                  "embrel: nothing was recorded: the video stopped before a frame reached it\n");
        EXPECT_EQ(notice_.Message(), "nothing was recorded");
        EXPECT_FALSE(notice_.Recording());
        EXPECT_TRUE(Files(videos()).empty());
    }

    const std::string line = StderrOf([&] { captures.StartOrStopVideo(30); });
    const std::string prefix = "embrel: recording a video to ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const std::string path = line.substr(prefix.size(), line.find(';') - prefix.size());
    for (int i = 0; i < 10; ++i)
        captures.NoteFrame(screen_.Memory(), i % 2 ? screen_.first : screen_.second, i * kFrame);
    // Another instance, started in the same second, saves first.
    std::ofstream(path) << "another's";
    const std::string stopped = StderrOf([&] { captures.StartOrStopVideo(30); });
    const std::string second = path.substr(0, path.size() - 4) + "-2.mp4";
    EXPECT_EQ(stopped,
              "embrel: saved the video " + second + " (" + path + " was taken meanwhile)\n");
    EXPECT_EQ(notice_.Message(), "saved the video " + second.substr(second.rfind('/') + 1) +
                                     " in " + videos() + "/Embrel");
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "another's");
    EXPECT_GT(std::filesystem::file_size(second), 1000u);
    EXPECT_EQ(Files(videos()).size(), 2u);
    EXPECT_TRUE(failures_.empty());
}

}  // namespace
