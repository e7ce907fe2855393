// The recent-file list in the settings file: read at start-up, moved and
// saved on every open, and harmless when the file or its directory is bad.
#include <afxadv.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/mfc/test_classes.h"
#include "tests/support/stderr_lines.h"

namespace {

// Exercises the recent-file list against real settings files in a temporary directory. A test
// writes the file, calls Load to read it, adds paths through the application, and compares both
// the list in memory and the file's exact text. The fixture's SetUp has already loaded a list
// before the test body runs, so a file written by the test is seen only after another Load.
class ProfileTest : public FrameworkTest {
protected:
    // Empty slots are left out, and a missing list gives the same empty result as an empty one. A
    // test that must tell these apart looks at the pointer itself.
    std::vector<std::string> List() {
        std::vector<std::string> names;
        CRecentFileList* pList = app().m_pRecentFileList;
        if (pList == nullptr) return names;
        for (int i = 0; i < pList->GetSize(); ++i)
            if (!(*pList)[i].IsEmpty()) names.emplace_back((*pList)[i]);
        return names;
    }
    void Load(UINT n = 4) { app().LoadStdProfileSettings(n); }
};

TEST_F(ProfileTest, ReadsTheListInOrderSkippingGapsAndRepeats) {
    WriteText(IniPath(),
              "; written by hand\n[Settings]\nPreviewPages=1\n\n"
              "[Recent File List]\r\nFile1=/a.emb\r\nFile3 = /c.emb\nFile2=/a.emb\nFile4=/d.emb\n"
              "File5=/e.emb\n");
    // The limit applies to entry numbers, not to names found: File2 repeats File1 and is dropped,
    // yet File5 does not move up to fill the fourth place. It appears once 16 entries are read.
    Load();
    EXPECT_EQ(List(), (std::vector<std::string>{"/a.emb", "/c.emb", "/d.emb"}));
    Load(16);
    EXPECT_EQ(List(), (std::vector<std::string>{"/a.emb", "/c.emb", "/d.emb", "/e.emb"}));
    Load(0);
    EXPECT_EQ(app().m_pRecentFileList, nullptr);
}

TEST_F(ProfileTest, AddMovesToTheFrontKeepsAtMostNAndSavesKeepingOtherSections) {
    WriteText(IniPath(), "[Settings]\nPreviewPages=1\n");
    Load(4);
    // Five paths go into four places, newest first, so "/a" falls off the end.
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) app().AddToRecentFileList(p);
    EXPECT_EQ(List(), (std::vector<std::string>{"/e", "/d", "/c", "/b"}));
    // A path already listed is moved, not added twice: e, d, c, b becomes c, e, d, b and nothing
    // is lost.
    app().AddToRecentFileList("/c");
    EXPECT_EQ(List(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
    EXPECT_EQ(ReadText(IniPath()),
              "[Settings]\nPreviewPages=1\n\n"
              "[Recent File List]\nFile1=/c\nFile2=/e\nFile3=/d\nFile4=/b\n");

    Load(4);  // as the next run would
    EXPECT_EQ(List(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
}

// Another run saved the list after this one read it: a save puts this
// run's documents on top of what that run saved, never back over it.
TEST_F(ProfileTest, ASaveStartsFromTheListAsTheFileHasItNow) {
    WriteText(IniPath(), "[Recent File List]\nFile1=/a\nFile2=/b\n");
    Load(4);
    WriteText(IniPath(), "[Recent File List]\nFile1=/other\nFile2=/a\nFile3=/b\n");
    app().AddToRecentFileList("/mine");
    EXPECT_EQ(List(), (std::vector<std::string>{"/mine", "/other", "/a", "/b"}));
    // Two more runs in between, one of them opening what this run had.
    WriteText(IniPath(), "[Recent File List]\nFile1=/third\nFile2=/mine\nFile3=/fourth\n");
    app().AddToRecentFileList("/mine2");
    EXPECT_EQ(ReadText(IniPath()),
              "[Recent File List]\nFile1=/mine2\nFile2=/third\nFile3=/mine\nFile4=/fourth\n");

    // While another run holds the lock the save waits for it, then goes on
    // without it, saying so once.
    const std::string lockPath = IniPath() + ".lock";
    const int held = open(lockPath.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const std::vector<std::string> said =
        StderrLinesOf([&] { app().AddToRecentFileList("/late"); }, "embrel: ");
    close(held);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(lockPath), std::string::npos) << said[0];
    EXPECT_EQ(List(), (std::vector<std::string>{"/late", "/mine2", "/third", "/mine"}));
}

// What the reader cannot parse, and what is not the list's, is written back
// as it was; only the list's own entries change.
TEST_F(ProfileTest, ASaveKeepsLinesAndSectionsItDoesNotOwn) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> list;  // as read
        std::string after;              // once "/new" was added
    };
    // Where File1 has no "=", the line stays as text and a proper File1 is added after File2. The
    // binary strings carry explicit lengths (16 and 47) because a plain literal would end at the
    // zero byte. In the last case the rewritten File1 line loses its "\r", File9 lies beyond the
    // four entries and is untouched, and the new File2 goes in before the next section.
    const Case cases[] = {
        {"an entry before any section",
         "File1=/a\n",
         {},
         "File1=/a\n\n[Recent File List]\nFile1=/new\n"},
        {"a line that is no entry",
         "[Recent File List]\nFile1\nFile2=/b\n",
         {"/b"},
         "[Recent File List]\nFile1\nFile2=/b\nFile1=/new\n"},
        {"an unclosed section",
         "[Recent File List\nFile1=/a\n",
         {},
         "[Recent File List\nFile1=/a\n\n[Recent File List]\nFile1=/new\n"},
        {"binary bytes",
         std::string("[Other]\nKey=a\0b\n", 16),
         {},
         std::string("[Other]\nKey=a\0b\n\n[Recent File List]\nFile1=/new\n", 47)},
        {"other sections, comments and unknown keys around the list",
         "; mine\n[Settings]\nPreviewPages=1\n\n[Recent File List]\r\n"
         "; keep me\r\nFile1=/old\r\nColour=red\r\nFile9=/far\r\n[Tail]\nx=1",
         {"/old"},
         "; mine\n[Settings]\nPreviewPages=1\n\n[Recent File List]\r\n"
         "; keep me\r\nFile1=/new\nColour=red\r\nFile9=/far\r\nFile2=/old\n[Tail]\nx=1\n"},
    };
    for (const Case& c : cases) {
        WriteText(IniPath(), c.before);
        Load();
        EXPECT_EQ(List(), c.list) << c.what;
        app().AddToRecentFileList("/new");
        EXPECT_EQ(ReadText(IniPath()), c.after) << c.what;
    }
}

// A file saved by a Windows editor: a UTF-8 byte-order mark before its first
// section, CR LF ending its lines. The list is read as without them (not
// taken for a section of another name, so no second list is added), and
// the file is written back with both, as its editor wrote it.
TEST_F(ProfileTest, AWindowsEditorsMarkAndLineEndsAreReadPastAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> list;  // as read
        std::string after;              // once "/new" was added
    };
    const Case cases[] = {
        {"a byte-order mark",
         bom + "[Recent File List]\nFile1=/a\n",
         {"/a"},
         bom + "[Recent File List]\nFile1=/new\nFile2=/a\n"},
        {"CR LF lines",
         "[Recent File List]\r\nFile1=/a\r\nFile2=/b\r\n",
         {"/a", "/b"},
         "[Recent File List]\r\nFile1=/new\r\nFile2=/a\r\nFile3=/b\r\n"},
        {"both",
         bom + "[Recent File List]\r\nFile1=/a\r\n",
         {"/a"},
         bom + "[Recent File List]\r\nFile1=/new\r\nFile2=/a\r\n"},
        {"both, the list not yet there",
         bom + "[Settings]\r\nPreviewPages=1\r\n",
         {},
         bom + "[Settings]\r\nPreviewPages=1\r\n\r\n[Recent File List]\r\nFile1=/new\r\n"},
        {"a last line without its end",
         "[Recent File List]\r\nFile1=/a",
         {"/a"},
         "[Recent File List]\r\nFile1=/new\r\nFile2=/a\r\n"},
        {"a mark that is not at the start, which is the key's own",
         "[Recent File List]\n" + bom + "File1=/a\n",
         {},
         "[Recent File List]\n" + bom + "File1=/a\nFile1=/new\n"},
    };
    for (const Case& c : cases) {
        WriteText(IniPath(), c.before);
        Load();
        EXPECT_EQ(List(), c.list) << c.what;
        app().AddToRecentFileList("/new");
        EXPECT_EQ(ReadText(IniPath()), c.after) << c.what;
        Load();  // as the next run would
        ASSERT_FALSE(List().empty()) << c.what;
        EXPECT_EQ(List()[0], "/new") << c.what;
    }
}

// A name is kept as written, to its last character: one that ends in a
// blank names that file, not another.
TEST_F(ProfileTest, ANameEndingInABlankIsReadBackAsWritten) {
    for (const char* name : {"/docs/report ", "/docs/two  ", "/docs/tab\t", "/docs/ lead"}) {
        Load();
        app().AddToRecentFileList(name);
        app().AddToRecentFileList("/other");
        Load();
        EXPECT_EQ(List(), (std::vector<std::string>{"/other", name})) << name;
        WriteText(IniPath(), "");
    }
    WriteText(IniPath(), "[Recent File List]\r\nFile1=/windows/name \r\nFile2 = /b.emb\r\n");
    Load();
    EXPECT_EQ(List(), (std::vector<std::string>{"/windows/name ", "/b.emb"}));
}

// A lock file that cannot be opened (a folder, a link) is said, and the
// list is saved without it, as after another run's lock held too long.
TEST_F(ProfileTest, ALockFileThatCannotBeOpenedIsSaidAndTheListSaved) {
    WriteText(IniPath(), "[Recent File List]\nFile1=/old\n");
    std::filesystem::create_directory(IniPath() + ".lock");
    Load();
    const std::vector<std::string> said =
        StderrLinesOf([&] { app().AddToRecentFileList("/new"); }, "embrel: ");
    EXPECT_EQ(said, std::vector<std::string>{"embrel: the settings file " + IniPath() +
                                             " is saved without its lock (" + IniPath() +
                                             ".lock cannot be opened: it is a folder)"});
    EXPECT_EQ(ReadText(IniPath()), "[Recent File List]\nFile1=/new\nFile2=/old\n");
    EXPECT_TRUE(std::filesystem::is_directory(IniPath() + ".lock"));
}

TEST_F(ProfileTest, AFileOverTheLimitIsLeftUntouched) {
    // The padding of 1,048,576 characters sits in a comment, so the file is well formed and its
    // size alone keeps "/a" from being read.
    std::string big = "[Recent File List]\nFile1=/a\n; " + std::string(1 << 20, 'x') + "\n";
    WriteText(IniPath(), big);
    Load();
    EXPECT_TRUE(List().empty());
    const std::vector<std::string> said =
        StderrLinesOf([&] { app().AddToRecentFileList("/new"); }, "embrel: ");
    // One line is expected, naming the file, so the user learns which settings were not saved.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(IniPath()), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("nothing was saved"), std::string::npos) << said[0];
    EXPECT_EQ(ReadText(IniPath()), big);
}

TEST_F(ProfileTest, ALinkedFileIsUpdatedThroughTheLinkKeepingItsMode) {
    const std::string real = config() / "elsewhere/real.ini";
    WriteText(real, "[Settings]\nA=1\n");
    // An unusual mode is set so that a file recreated with default permissions would be noticed.
    std::filesystem::permissions(real, std::filesystem::perms(0600));
    std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
    // A relative target is resolved from the link's own directory, Embrel, hence the leading "..".
    std::filesystem::create_symlink("../elsewhere/real.ini", IniPath());
    Load();
    app().AddToRecentFileList("/new");
    // Renaming a new file over the link's path would have replaced the link and left real.ini
    // stale.
    EXPECT_TRUE(std::filesystem::is_symlink(IniPath()));
    EXPECT_EQ(ReadText(real), "[Settings]\nA=1\n\n[Recent File List]\nFile1=/new\n");
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0600));
    size_t entries = 0;  // no temporary left beside either
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(config() / "elsewhere"))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ProfileTest, AnUnreadableFileIsIgnoredAndStaysAsItWas) {
    std::filesystem::create_directories(IniPath());  // a directory where the file should be
    Load();
    EXPECT_TRUE(List().empty());
    app().AddToRecentFileList("/x");
    // The list in memory still takes the path; just the saving fails.
    EXPECT_EQ(List(), std::vector<std::string>{"/x"});
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
}

// Nothing can be saved: the list still works for the run, and the file is
// named once, with why, as for one that cannot be read.
TEST_F(ProfileTest, AnUnwritableDirectoryMeansNothingIsSavedSaidOnce) {
    WriteText(config() / "Embrel", "a file where the directory should be");
    Load();
    const std::vector<std::string> said = StderrLinesOf(
        [&] {
            app().AddToRecentFileList("/x");
            app().AddToRecentFileList("/y");
        },
        "embrel: ");
    EXPECT_EQ(said, std::vector<std::string>{"embrel: the settings file " + IniPath() +
                                             " was left as it is (Not a directory); nothing "
                                             "was saved"});
    EXPECT_EQ(List(), (std::vector<std::string>{"/y", "/x"}));
    EXPECT_EQ(ReadText(config() / "Embrel"), "a file where the directory should be");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(config().path())) ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary left behind

    // The configuration home itself a file.
    WriteText(config() / "home-file", "not a folder");
    setenv("XDG_CONFIG_HOME", (config() / "home-file").c_str(), 1);
    afx::ResetRunStatus();  // a new run says it again
    Load();
    const std::vector<std::string> again =
        StderrLinesOf([&] { app().AddToRecentFileList("/z"); }, "embrel: ");
    setenv("XDG_CONFIG_HOME", config().path().c_str(), 1);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].find(config() / "home-file/Embrel/Embrel.ini"), std::string::npos)
        << again[0];
    EXPECT_NE(again[0].find("(Not a directory)"), std::string::npos) << again[0];
    EXPECT_EQ(ReadText(config() / "home-file"), "not a folder");
}

TEST_F(ProfileTest, WithoutXdgConfigHomeTheFileIsUnderHomeDotConfig) {
    TempDir home;
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().c_str(), 1);
    // Unset, empty and relative values should all fall back to HOME. The third round repeats the
    // second's path, which is already in front, so two entries remain at the end.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        if (xdg) {
            setenv("XDG_CONFIG_HOME", xdg, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        Load();
        app().AddToRecentFileList(xdg ? "/with-bad-xdg" : "/without-xdg");
    }
    // The environment belongs to the whole process, so it is put back before the checks.
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config().path().c_str(), 1);
    EXPECT_EQ(ReadText(home / ".config/Embrel/Embrel.ini"),
              "[Recent File List]\nFile1=/with-bad-xdg\nFile2=/without-xdg\n");
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

}  // namespace
