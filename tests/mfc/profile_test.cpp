// The recent-file list in the settings file: read at start-up, moved and
// saved on every open, and harmless when the file or its directory is bad.
#include <afxadv.h>

#include "tests/mfc/test_classes.h"

namespace {

class ProfileTest : public FrameworkTest {
protected:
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
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) app().AddToRecentFileList(p);
    EXPECT_EQ(List(), (std::vector<std::string>{"/e", "/d", "/c", "/b"}));
    app().AddToRecentFileList("/c");
    EXPECT_EQ(List(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
    EXPECT_EQ(ReadText(IniPath()),
              "[Settings]\nPreviewPages=1\n\n"
              "[Recent File List]\nFile1=/c\nFile2=/e\nFile3=/d\nFile4=/b\n");

    Load(4);  // as the next run would
    EXPECT_EQ(List(), (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
}

TEST_F(ProfileTest, AGarbledFileIsIgnoredAndReplacedOnTheNextSave) {
    for (const std::string& garbled :
         {std::string("File1=/a\n"),                                // an entry before any section
          std::string("[Recent File List]\nFile1\n"),               // a line that is no entry
          std::string("[Recent File List\nFile1=/a\n"),             // an unclosed section
          std::string("[Recent File List]\nFile1=/a\0b\n", 29)}) {  // binary
        WriteText(IniPath(), garbled);
        Load();
        EXPECT_TRUE(List().empty()) << garbled;
    }
    app().AddToRecentFileList("/new");
    EXPECT_EQ(ReadText(IniPath()), "[Recent File List]\nFile1=/new\n");
}

TEST_F(ProfileTest, AnUnreadableFileIsIgnoredAndStaysAsItWas) {
    std::filesystem::create_directories(IniPath());  // a directory where the file should be
    Load();
    EXPECT_TRUE(List().empty());
    app().AddToRecentFileList("/x");
    EXPECT_EQ(List(), std::vector<std::string>{"/x"});
    EXPECT_TRUE(std::filesystem::is_directory(IniPath()));
}

TEST_F(ProfileTest, AnUnwritableDirectoryOnlyMeansNothingIsSaved) {
    WriteText(config() / "Embrel", "a file where the directory should be");
    Load();
    app().AddToRecentFileList("/x");
    EXPECT_EQ(List(), std::vector<std::string>{"/x"});
    EXPECT_EQ(ReadText(config() / "Embrel"), "a file where the directory should be");
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(config().path())) ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary left behind
}

TEST_F(ProfileTest, WithoutXdgConfigHomeTheFileIsUnderHomeDotConfig) {
    TempDir home;
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().c_str(), 1);
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        if (xdg) {
            setenv("XDG_CONFIG_HOME", xdg, 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        Load();
        app().AddToRecentFileList(xdg ? "/with-bad-xdg" : "/without-xdg");
    }
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config().path().c_str(), 1);
    EXPECT_EQ(ReadText(home / ".config/Embrel/Embrel.ini"),
              "[Recent File List]\nFile1=/with-bad-xdg\nFile2=/without-xdg\n");
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

}  // namespace
