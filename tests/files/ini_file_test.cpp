// The settings files' editor: the lines it reads, the sections and entries
// it finds, sets and removes, what it keeps as it stands (the byte-order
// mark, each line's end, every line it does not own), and a change under
// the file's lock.
#include "files/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using files::IniFile;
using files::IniUpdate;
using LockResult = files::FileLock::Result;

const std::string kMark = "\xEF\xBB\xBF";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A setting's value runs to the end of its line, so that a name ending in
// a blank is read back as it was written; the key and headings are trimmed.
TEST(IniFileTest, AnIniLineKeepsItsValueToTheLinesEnd) {
    using K = files::IniLine::Kind;
    const struct {
        const char* line;
        K kind;
        const char* name;
        const char* value;
    } cases[] = {
        {"File1=/docs/report ", K::kSetting, "File1", "/docs/report "},
        {"File1=/docs/tab\t", K::kSetting, "File1", "/docs/tab\t"},
        {" File2 = /a b.emb  \r", K::kSetting, "File2", "/a b.emb  "},
        {"Key=", K::kSetting, "Key", ""},
        {"Key=  \r", K::kSetting, "Key", ""},
        {"Key==x", K::kSetting, "Key", "=x"},
        {"  [ Recent File List ]  \r", K::kSection, "Recent File List", ""},
        {"=value", K::kOther, "", ""},
        {"; File1=/x", K::kOther, "", ""},
        {"# File1=/x", K::kOther, "", ""},
        {"[]", K::kOther, "", ""},
        {"no equals sign", K::kOther, "", ""},
    };
    for (const auto& c : cases) {
        const files::IniLine got = files::ClassifyIniLine(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.value, c.value) << c.line;
    }
}

// A change of a file, and the file it makes.
struct EditCase {
    const char* what;
    std::string before;
    std::function<void(IniFile&)> change;
    std::string after;
};

void CheckEdits(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        IniFile file(c.before);
        c.change(file);
        EXPECT_EQ(file.Text(), c.after);
        EXPECT_EQ(IniFile(c.after).Text(), c.after) << "read and written again";
    }
}

auto SetX(const char* key, const char* value) {
    return [=](IniFile& f) { f.Set("X", {{key, value}}); };
}

// The mark is the file's only at its start; each line kept ends as it did,
// and the lines the editor writes end as the file's first line does.
TEST(IniFileTest, TheMarkAndEachLinesEndAreKept) {
    CheckEdits({
        {"a mark before the first line", kMark + "[X]\nk=1\n", SetX("k", "2"),
         kMark + "[X]\nk=2\n"},
        {"a mark further on is its line's", "[X]\n" + kMark + "k=1\n", SetX("k", "2"),
         "[X]\n" + kMark + "k=1\nk=2\n"},
        {"a file of the mark alone", kMark, SetX("k", "1"), kMark + "[X]\nk=1\n"},
        {"CR LF from the first line, the last one unended", "[X]\r\nk=v", SetX("j", "1"),
         "[X]\r\nk=v\r\nj=1\r\n"},
        {"CR LF first, an LF line kept as it is", "[X]\r\nk=v\nm=w\r\n", SetX("j", "1"),
         "[X]\r\nk=v\nm=w\r\nj=1\r\n"},
        {"LF first, a CR LF line kept as it is", "[X]\nk=v\r\nm=w\r\n", SetX("j", "1"),
         "[X]\nk=v\r\nm=w\r\nj=1\n"},
        {"a line set anew ends as the first", "[X]\nk=v\r\n", SetX("k", "w"), "[X]\nk=w\n"},
        {"one line and no end: LF", "k=v", SetX("j", "1"), "k=v\n\n[X]\nj=1\n"},
        {"nothing yet", "", SetX("j", "1"), "[X]\nj=1\n"},
        {"a CR alone ends no line", "[X]\rk=v\n", SetX("j", "1"), "[X]\rk=v\n\n[X]\nj=1\n"},
        {"a Windows editor's file, a section added", kMark + "[A]\r\nk=1\r\n",
         [](IniFile& f) {
             f.Set("B", {{"m", "2"}});
         },
         kMark + "[A]\r\nk=1\r\n\r\n[B]\r\nm=2\r\n"},
    });
}

// The first section of a name is the reader's, and the first of a key in
// it; names match in any case, and a setting's value runs to its line's end.
TEST(IniFileTest, AnEntryIsFoundAsTheReaderTakesIt) {
    const struct {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::optional<std::string> value;
        int line;
    } cases[] = {
        {"a section after another", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2", 4},
        {"names in any case", "[a]\r\nK=1\r\n", "A", "k", "1", 2},
        {"a heading with blanks", "  [ A ]  \nk=1\n", "A", "k", "1", 2},
        {"the first section of a name", "[A]\nk=1\n[B]\n[A]\nk=2\nm=3\n", "A", "k", "1", 2},
        {"not the second's keys", "[A]\nk=1\n[B]\n[A]\nk=2\nm=3\n", "A", "m", std::nullopt, 0},
        {"the first of a key", "[A]\nk=1\nk=2\n", "A", "k", "1", 2},
        {"a value to its line's end", "[A]\nk = a b  \r\n", "A", "k", "a b  ", 2},
        {"lines counted after the mark", kMark + "; c\r\n[A]\r\nk=1\r\n", "A", "k", "1", 3},
        {"an entry before any section", "k=1\n[A]\n", "A", "k", std::nullopt, 0},
        {"an unclosed heading is none", "[A\nk=1\n", "A", "k", std::nullopt, 0},
        {"comments are no entries", "[A]\n;k=1\n# k=2\nk\n", "A", "k", std::nullopt, 0},
        {"a key of the next section", "[A]\n[B]\nk=1\n", "A", "k", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<IniFile::Entry> got = IniFile(c.text).Get(c.section, c.key);
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (!got) continue;
        EXPECT_EQ(got->value, *c.value);
        EXPECT_EQ(got->line, c.line);
    }
    for (const std::string& blank : {std::string(), std::string("\n \t\r\n"), kMark})
        EXPECT_TRUE(IniFile(blank).Blank()) << blank;
    for (const char* text : {"; only a comment\n", "[A]\n", "garbage"})
        EXPECT_FALSE(IniFile(text).Blank()) << text;
}

// Only the entries set or removed change; every other line stays where it
// was, as it was.
TEST(IniFileTest, SetAndRemoveChangeTheirEntriesOnly) {
    using namespace std::string_literals;
    const auto setA = [](IniFile& f) { f.Set("A", {{"k", "new"}}); };
    const auto removeB = [](IniFile& f) { f.Remove("B", "k"); };
    CheckEdits({
        {"set where it stands, the lines around it kept",
         "; top\n[A]\n garbage\nk = old\n# note\nm=2\n\x89PNG\n[Tail\n", setA,
         "; top\n[A]\n garbage\nk=new\n# note\nm=2\n\x89PNG\n[Tail\n"},
        {"binary bytes", "[A]\nb=a\0b\nk=1\n"s, setA, "[A]\nb=a\0b\nk=new\n"s},
        {"new: after the section's last setting", "[A]\nm=1\n\n; end of A\n[B]\nk=1\n", setA,
         "[A]\nm=1\nk=new\n\n; end of A\n[B]\nk=1\n"},
        {"new in an empty section: after its heading", "[A]\n[B]\n", setA, "[A]\nk=new\n[B]\n"},
        {"a new section: at the end, after a blank line", "[B]\nk=1\n", setA,
         "[B]\nk=1\n\n[A]\nk=new\n"},
        {"a new section after a blank line already there", "[B]\nk=1\n\n", setA,
         "[B]\nk=1\n\n[A]\nk=new\n"},
        {"the first section of a name, the first of a key", "[A]\nk=1\nk=2\n[a]\nk=3\n", setA,
         "[A]\nk=new\nk=2\n[a]\nk=3\n"},
        {"set together, where the first of them stood", "[W]\nP=1\nY=6\n; mine\nX=5\nQ=2\n",
         [](IniFile& f) {
             f.Set("W", {{"X", "1"}, {"Y", "2"}, {"Z", "3"}});
         },
         "[W]\nP=1\nX=1\nY=2\nZ=3\n; mine\nQ=2\n"},
        {"removed: the first of the key only", "[B]\nk=1\nm=2\nK=3\n", removeB, "[B]\nm=2\nK=3\n"},
        {"the last one removed: its section goes, blank lines too", "[A]\nx=1\n[B]\nk=1\n\n[C]\n",
         removeB, "[A]\nx=1\n[C]\n"},
        {"a comment keeps its section", "[B]\n; mine\nk=1\n", removeB, "[B]\n; mine\n"},
        {"nothing to remove: nothing changes", "[B]\n\n[C]\nk=1\n", removeB, "[B]\n\n[C]\nk=1\n"},
    });
}

// The file is read when the lock is held, not before: what the holder
// wrote before letting go is what the change is given.
TEST(IniFileTest, AnUpdateReadsTheFileAnewUnderItsLock) {
    test_support::TempDir dir;
    const std::string path = dir / "a.ini";
    Write(path, "[A]\nk=before\n");
    Write(path + ".lock", "");
    const int held = open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::string seen;
    IniUpdate update;
    std::thread other([&] {
        update = files::UpdateIniFile(path, 1024, [&](IniFile& f) {
            seen = f.Get("A", "k")->value;
            f.Set("A", {{"m", "mine"}});
            return true;
        });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // most likely waiting by now
    Write(path, "[A]\nk=holder's\n");
    close(held);
    other.join();
    EXPECT_EQ(update.lock, LockResult::kLocked) << update.lockProblem;
    EXPECT_EQ(update.status, IniUpdate::Status::kWritten) << update.problem;
    EXPECT_EQ(seen, "holder's");
    EXPECT_EQ(Read(path), "[A]\nk=holder's\nm=mine\n");
}

// What goes wrong is returned, for the caller to say; a file that cannot be
// read whole is never replaced, and an unusable lock file is gone past.
TEST(IniFileTest, AnUpdateReturnsWhatWentWrong) {
    const auto setA = [](IniFile& f) {
        f.Set("A", {{"k", "new"}});
        return true;
    };
    const struct {
        const char* what;
        const char* name;  // the file's, in the test's folder
        std::function<void(const std::string& path)> make;
        std::function<bool(IniFile&)> change;
        IniUpdate::Status status;
        std::string problem;  // the start of it
        LockResult lock;
        std::string lockProblem;  // the end of it
        std::optional<std::string> after;
    } cases[] = {
        {"missing: made, its folder too", "new/a.ini", [](const std::string&) {}, setA,
         IniUpdate::Status::kWritten, "", LockResult::kLocked, "", "[A]\nk=new\n"},
        {"a change that leaves it: not written", "a.ini",
         [](const std::string& p) { Write(p, "[A]\r\nk = new\r\n"); },
         [](IniFile&) { return false; }, IniUpdate::Status::kUnchanged, "", LockResult::kLocked, "",
         "[A]\r\nk = new\r\n"},
        {"missing and left: not made", "a.ini", [](const std::string&) {},
         [](IniFile&) { return false; }, IniUpdate::Status::kUnchanged, "", LockResult::kLocked, "",
         std::nullopt},
        {"a folder in its place", "a.ini",
         [](const std::string& p) { std::filesystem::create_directory(p); }, setA,
         IniUpdate::Status::kRefused, "it is not a regular file", LockResult::kLocked, "",
         std::nullopt},
        {"over the limit", "a.ini", [](const std::string& p) { Write(p, std::string(65, ';')); },
         setA, IniUpdate::Status::kRefused, "it is larger than 64 bytes", LockResult::kLocked, "",
         std::string(65, ';')},
        {"a folder in the lock file's place", "a.ini",
         [](const std::string& p) { std::filesystem::create_directory(p + ".lock"); }, setA,
         IniUpdate::Status::kWritten, "", LockResult::kCannotOpen,
         ".lock cannot be opened: it is a folder", "[A]\nk=new\n"},
        {"a link in the lock file's place", "a.ini",
         [](const std::string& p) {
             std::filesystem::create_symlink(p + ".elsewhere", p + ".lock");
         },
         setA, IniUpdate::Status::kWritten, "", LockResult::kCannotOpen,
         ".lock cannot be opened: it is a symbolic link", "[A]\nk=new\n"},
        {"a file where its folder should be", "file/a.ini",
         [](const std::string& p) { Write(p.substr(0, p.rfind('/')), "x"); }, setA,
         IniUpdate::Status::kNotWritten, "Not a directory", LockResult::kNoLock, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        const std::string path = dir / c.name;
        c.make(path);
        int changes = 0;
        const IniUpdate update = files::UpdateIniFile(path, 64, [&](IniFile& f) {
            ++changes;
            return c.change(f);
        });
        EXPECT_EQ(update.status, c.status);
        EXPECT_EQ(update.problem.substr(0, c.problem.size()), c.problem) << update.problem;
        EXPECT_EQ(changes, c.status == IniUpdate::Status::kRefused ? 0 : 1);
        EXPECT_EQ(update.lock, c.lock) << update.lockProblem;
        if (!c.lockProblem.empty()) {
            const std::string& lp = update.lockProblem;
            EXPECT_EQ(lp.substr(lp.size() - std::min(lp.size(), c.lockProblem.size())),
                      c.lockProblem);
        }
        if (c.after) {
            EXPECT_EQ(Read(path), *c.after);
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(path)) << "no file made";
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".elsewhere")) << "made through the link";
    }
}

}  // namespace
