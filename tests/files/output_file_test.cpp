// Files written whole: a commit that must not replace what is there, the
// links followed and those that are not, the files that may not be
// replaced, and what killed writers left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "files/output_file.h"
#include "process/temp_files.h"
#include "support/stderr_lines.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteAndCommitNew(const std::string& path, const std::string& text, std::string* reason) {
    files::OutputFile out;
    const int fd = out.Open(path, reason);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written && out.CommitNew(reason);
}

TEST(OutputFileTest, CommitNewPutsANewFileInPlaceButNeverOverAnother) {
    test_support::TempDir dir;
    std::string reason;
    ASSERT_TRUE(WriteAndCommitNew(dir / "shot.png", "first", &reason)) << reason;
    EXPECT_EQ(Read(dir / "shot.png"), "first");

    EXPECT_FALSE(WriteAndCommitNew(dir / "shot.png", "second", &reason));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(reason, std::strerror(EEXIST));
    EXPECT_EQ(Read(dir / "shot.png"), "first") << "the file that was there is kept";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "shot.png") << "a temporary was left behind";
    }
    EXPECT_EQ(files, 1u);
}

// A temporary name is longer than its file's; for a name near the folder's
// limit of 255 bytes it is cut, never past a character's start, so that
// every name that fits can be written, the whole way and the new way.
TEST(OutputFileTest, ANameAtTheLengthLimitIsWrittenUnderATemporaryThatFits) {
    test_support::TempDir dir;
    const std::string e = "\xC3\xA9";  // two bytes
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"short", "run.gif"},
        {"243 bytes", std::string(239, 'a') + ".gif"},
        {"244 bytes", std::string(240, 'a') + ".gif"},
        {"250 bytes", std::string(246, 'a') + ".gif"},
        {"255 bytes", std::string(251, 'a') + ".gif"},
        {"255 bytes of two-byte characters",
         [&] {
             std::string n;
             while (n.size() < 250) n += e;
             return n + "a.gif";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.name.size(), 255u);
        const std::string path = dir / c.name;
        std::string reason;
        EXPECT_TRUE(files::WriteWholeFile(path, "whole", &reason)) << reason;
        EXPECT_EQ(Read(path), "whole");

        files::OutputFile out;
        const int fd = out.Open(path, &reason);
        ASSERT_GE(fd, 0) << reason;
        // While it is written: one hidden file beside it, a whole UTF-8 name.
        std::string temp;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name != c.name) temp = name;
        }
        ASSERT_FALSE(temp.empty());
        EXPECT_EQ(temp[0], '.');
        EXPECT_LE(temp.size(), 255u);
        EXPECT_NE(temp.find(".tmp"), std::string::npos) << temp;
        const size_t cut = temp.find(".tmp");
        EXPECT_EQ(c.name.compare(0, cut - 1, temp, 1, cut - 1), 0) << "not the name's start";
        EXPECT_NE(static_cast<unsigned char>(c.name[cut - 1]) & 0xC0, 0x80)
            << "cut inside a character";
        EXPECT_EQ(write(fd, "new", 3), 3);
        EXPECT_EQ(close(fd), 0);
        EXPECT_TRUE(out.Commit(&reason)) << reason;
        EXPECT_EQ(Read(path), "new");

        files::OutputFile again;
        const int fd2 = again.Open(path, &reason);
        ASSERT_GE(fd2, 0) << reason;
        EXPECT_EQ(close(fd2), 0);
        EXPECT_FALSE(again.CommitNew(&reason)) << "over an existing file";
        EXPECT_EQ(reason, std::strerror(EEXIST));
        std::filesystem::remove(path);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "a temporary was left behind";
}

// Two users besides this one, for root to give folders and links to;
// neither needs an entry in the password file.
const uid_t kOther = geteuid() == 65534 ? 65532 : 65534;
const uid_t kThird = geteuid() == 65533 ? 65532 : 65533;

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The kernel's rule for links in shared folders, whatever fs.protected_symlinks
// says on this machine: a link in a sticky world-writable folder is followed
// only when this user or the folder's owner made it. One that is not is
// refused, the file it points at left as it was.
TEST(OutputFileTest, ALinkIsFollowedOnlyWhereTheKernelsRuleForSharedFoldersWould) {
    test_support::TempDir dir;
    const uid_t me = geteuid();
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"my own link in a shared folder of mine", 01777, me, me, true},
        {"my own link in a shared folder of another's", 01777, kOther, me, true},
        {"another's link in a shared folder of mine", 01777, me, kOther, false},
        {"a third user's link in a shared folder of another's (/tmp)", 01777, kOther, kThird,
         false},
        {"the folder owner's link in a shared folder", 01777, kOther, kOther, true},
        {"another's link in a world-writable folder without the sticky bit", 0777, me, kOther,
         true},
        {"another's link in a sticky folder only its group writes", 01775, me, kOther, true},
        {"another's link in a folder of mine", 0755, me, kOther, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (me != 0 && (c.folderOwner != me || c.linkOwner != me))
            continue;  // root gives files away
        const std::string folder = dir / ("shared" + std::to_string(++n));
        const std::string victim = dir / ("victim" + std::to_string(n) + ".ini");
        const std::string link = folder + "/out.ini";
        std::ofstream(victim) << "precious";
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        ASSERT_EQ(lchown(link.c_str(), c.linkOwner, -1), 0);
        ASSERT_EQ(chown(folder.c_str(), c.folderOwner, -1), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);

        std::string reason;
        files::OutputFile out;
        const int fd = out.Open(link, &reason);
        if (fd >= 0) close(fd);
        out.Abandon();
        EXPECT_EQ(fd >= 0, c.followed) << reason;
        EXPECT_EQ(files::WriteWholeFile(link, "new", &reason), c.followed) << reason;
        EXPECT_TRUE(fs::is_symlink(link)) << "the link is kept";
        if (c.followed) {
            EXPECT_EQ(Read(victim), "new");
        } else {
            EXPECT_EQ(reason, "it is a link in a shared folder that another user owns");
            EXPECT_EQ(Read(victim), "precious");
            EXPECT_FALSE(files::IdentifyFile(link).exists) << "nothing to replace through it";
        }
        EXPECT_EQ(Names(folder), std::set<std::string>{"out.ini"}) << "a temporary was left";
        for (const std::string& name : Names(dir.path()))
            EXPECT_FALSE(process::IsTempName(name)) << "a temporary was left: " << name;
    }

    // A link of mine that leads to one that is refused is refused at that
    // one, which the reason names.
    if (me != 0) GTEST_SKIP() << "another user's link needs root";
    const std::string shared = dir / "tmp", victim = dir / "victim.ini";
    std::ofstream(victim) << "precious";
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(symlink(victim.c_str(), (shared + "/planted").c_str()), 0);
    ASSERT_EQ(lchown((shared + "/planted").c_str(), kOther, -1), 0);
    ASSERT_EQ(symlink("tmp/planted", (dir / "mine.ini").c_str()), 0);
    std::string reason;
    EXPECT_FALSE(files::WriteWholeFile(dir / "mine.ini", "new", &reason));
    EXPECT_EQ(reason, "it leads to " + dir / "tmp/planted" +
                          ", a link in a shared folder that another user owns");
    EXPECT_EQ(Read(victim), "precious");
}

// A file is replaced only where its user may write it, as a shell's `>`
// would write it: the shell's own answer, beside each, is the rule.
TEST(OutputFileTest, AFileTheUserMayNotWriteIsNotReplacedAsAShellWouldNotWriteIt) {
    test_support::TempDir dir;
    for (const mode_t mode : {0644, 0444, 0400, 0200, 0}) {
        SCOPED_TRACE(mode);
        const std::string path = dir / "out.gif", shells = dir / "shell.gif";
        for (const std::string& p : {path, shells}) {
            std::ofstream(p) << "old";
            ASSERT_EQ(chmod(p.c_str(), mode), 0);
        }
        const bool shellWrites =
            std::system(("sh -c ': >\"$0\"' " + shells + " 2>/dev/null").c_str()) == 0;
        std::string reason;
        const bool written = files::WriteWholeFile(path, "new", &reason);
        EXPECT_EQ(written, shellWrites) << reason;
        if (!written) {
            EXPECT_EQ(reason, "Permission denied");
        }
        chmod(path.c_str(), 0600);
        EXPECT_EQ(Read(path), written ? "new" : "old");
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"out.gif", "shell.gif"}));
        fs::remove(path);
        fs::remove(shells);
    }
}

bool WriteUnlessTaken(const std::string& path, const files::FileIdentity& before,
                      const std::string& text, std::string* movedTo, std::string* reason) {
    files::OutputFile out;
    const int fd = out.Open(path, reason);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written && out.CommitUnlessTaken(before, movedTo, reason);
}

// A recording replaces what had its name when it began, never a file that
// took the name since: that one is kept, and the recording takes the next
// free name beside it.
TEST(OutputFileTest, ANameTakenSinceTheStartIsKeptAndTheNextFreeOneTaken) {
    test_support::TempDir dir;
    const std::string longStem(251, 'a');
    const struct {
        const char* what;
        std::string name;
        bool thereAtStart;
        std::vector<std::string> madeMeanwhile;  // "" replaces the one there at the start
        std::string goesTo;
    } cases[] = {
        {"a free name", "run.gif", false, {}, "run.gif"},
        {"the file there at the start", "run.gif", true, {}, "run.gif"},
        {"the file there at the start, removed meanwhile", "run.gif", true, {"-"}, "run.gif"},
        {"a name taken meanwhile", "run.gif", false, {"run.gif"}, "run-2.gif"},
        {"a name and its next taken meanwhile",
         "run.gif",
         false,
         {"run.gif", "run-2.gif"},
         "run-3.gif"},
        {"the file there at the start, replaced meanwhile", "run.gif", true, {""}, "run-2.gif"},
        {"a name without an extension", "run", false, {"run"}, "run-2"},
        {"a hidden name", ".run", false, {".run"}, ".run-2"},
        {"a name of 255 bytes",
         longStem + ".gif",
         false,
         {longStem + ".gif"},
         longStem.substr(0, 249) + "-2.gif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / c.name;
        if (c.thereAtStart) std::ofstream(path) << "start";
        const files::FileIdentity before = files::IdentifyFile(path);
        EXPECT_EQ(before.exists, c.thereAtStart);
        std::set<std::string> others;
        for (const std::string& name : c.madeMeanwhile) {
            if (name == "-") {
                fs::remove(path);
            } else if (name.empty()) {
                // Another run's file renamed over it.
                std::ofstream(dir / "other") << "another's";
                fs::rename(dir / "other", path);
                others.insert(c.name);
            } else {
                std::ofstream(dir / name) << "another's";
                others.insert(name);
            }
        }
        std::string movedTo, reason;
        ASSERT_TRUE(WriteUnlessTaken(path, before, "mine", &movedTo, &reason)) << reason;
        EXPECT_EQ(movedTo, c.goesTo == c.name ? "" : dir / c.goesTo);
        EXPECT_EQ(Read(dir / c.goesTo), "mine");
        for (const std::string& name : others) EXPECT_EQ(Read(dir / name), "another's") << name;
        std::set<std::string> want = others;
        want.insert(c.goesTo);
        EXPECT_EQ(Names(dir.path()), want) << "nothing else, no temporary";
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    }
}

// What a writer that was killed left (its temporary, no longer locked) is
// removed by the next write into that folder, with one line; what a live
// writer holds, what is not a temporary's name, a link (never followed) and
// another user's file stay.
TEST(OutputFileTest, TemporariesWhoseWriterIsGoneAreRemovedByTheNextWriteThere) {
    test_support::TempDir dir, outside;
    const std::string folder = dir / "rec";
    fs::create_directories(folder);
    const std::string victim = outside / "victim";
    std::ofstream(victim) << "precious";
    ASSERT_EQ(chmod(victim.c_str(), 0640), 0);
    auto make = [&](const std::string& name) { std::ofstream(folder + "/" + name) << "left"; };

    // A writer that is killed: a process of its own, gone before the rename.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        files::OutputFile out;
        std::string reason;
        const int fd = out.Open(folder + "/killed.gif", &reason);
        _exit(fd >= 0 && write(fd, "half", 4) == 4 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    std::string killed;
    for (const std::string& name : Names(folder)) killed = name;
    ASSERT_TRUE(process::IsTempName(killed)) << killed;

    make(".run.gif.tmp4242.0");  // one left, as a killed run leaves it
    make("..tmp17.3");           // a name cut to nothing
    // A live writer in this very process holds its own: a lock of another
    // open file description stops it, as a process's record lock would not.
    make(".live.gif.tmp" + std::to_string(getpid()) + ".9");
    const int live = open((folder + "/.live.gif.tmp" + std::to_string(getpid()) + ".9").c_str(),
                          O_RDWR | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(process::LockTempFile(live), process::TempLock::kLocked);
    for (const char* name : {"run.gif.tmp1.0", ".run.gif.tmp.0", ".run.gif.tmp1.",
                             ".run.gif.tmpx.1", ".run.gif.tmp1.0.png", ".tmp1.0"})
        make(name);
    fs::create_directories(folder + "/.dir.tmp5.0");
    fs::create_symlink(victim, folder + "/.link.gif.tmp6.0");
    if (geteuid() == 0) {
        make(".others.gif.tmp7.0");
        ASSERT_EQ(chown((folder + "/.others.gif.tmp7.0").c_str(), kOther, -1), 0);
    }
    std::set<std::string> stay = Names(folder);
    for (const std::string& gone :
         {killed, std::string(".run.gif.tmp4242.0"), std::string("..tmp17.3")})
        stay.erase(gone);

    const std::vector<std::string> said = StderrLinesOf(
        [&] {
            std::string reason;
            ASSERT_TRUE(files::WriteWholeFile(folder + "/new.gif", "new", &reason)) << reason;
            ASSERT_TRUE(files::WriteWholeFile(folder + "/again.gif", "new", &reason)) << reason;
        },
        "embrel: ");
    ASSERT_EQ(said.size(), 1u) << "one line, at the first write only";
    EXPECT_EQ(said[0].rfind("embrel: removed 3 files in " + folder +
                                ", left unfinished by runs that were ended: ",
                            0),
              0u)
        << said[0];
    for (const std::string& name : {killed, std::string(".run.gif.tmp4242.0")})
        EXPECT_NE(said[0].find(name), std::string::npos) << name;
    stay.insert("new.gif");
    stay.insert("again.gif");
    EXPECT_EQ(Names(folder), stay);
    EXPECT_EQ(Read(victim), "precious");
    struct stat st;
    ASSERT_EQ(stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    close(live);
}

// The writer's own lock: a run looking for what killed ones left while
// this one writes finds its temporary held, from the open to the rename,
// though the caller closed its descriptor before the commit.
TEST(OutputFileTest, ATemporaryIsHeldFromTheOpenToTheRename) {
    test_support::TempDir dir;
    files::OutputFile out;
    std::string reason;
    const int fd = out.Open(dir / "run.gif", &reason);
    ASSERT_GE(fd, 0) << reason;
    ASSERT_EQ(close(fd), 0);
    std::string temp;
    for (const std::string& name : Names(dir.path())) temp = name;
    ASSERT_TRUE(process::IsTempName(temp)) << temp;
    const int look = open((dir / temp).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(look, 0);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    EXPECT_EQ(fcntl(look, F_OFD_SETLK, &lock), -1) << "held while it is written";
    close(look);
    ASSERT_TRUE(out.Commit(&reason)) << reason;
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"run.gif"});
}

}  // namespace
