// The settings files in the ini layout (the framework's profile, the host's
// own settings), as one editor reads, changes and writes them: only the
// entries a program sets or removes are rewritten, so other sections,
// comments and lines that mean nothing survive every save as they stand.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_lock.h"

namespace files {

// One line of a settings file: a section's heading ("[Name]"), a setting
// ("Key=Value": the key trimmed, the value from its first character that is
// no blank to the line's end, a CR ending the line left out), or anything
// else (blank, a comment after ';' or '#', what means nothing).
struct IniLine {
    enum Kind { kOther, kSection, kSetting };
    Kind kind = kOther;
    std::string name;  // the section's, or the setting's key
    std::string value;
};
IniLine ClassifyIniLine(const std::string& line);

// A file as its lines. Names of sections and keys are matched without
// regard to case, and where a name is there twice the first counts, as the
// reader takes it: the first section of a name, the first of a key in it.
// The others are lines like any the program does not own.
//
// A UTF-8 byte-order mark before the first line (a Windows editor's) is
// read past and written back. Each line kept keeps its own end, CR LF or
// LF, and a line the editor writes ends as the file's first line does (LF
// where that has no end):
// whatever made the file wrote that one, where later lines may be another
// tool's additions, and the file's start is where its mark is told too.
class IniFile {
public:
    explicit IniFile(const std::string& text);
    // The file to write: the mark and the line ends as read, each line
    // ended, the last one too.
    std::string Text() const;

    struct Entry {
        std::string value;
        int line;  // counted from 1, after the mark
    };
    std::optional<Entry> Get(const std::string& section, const std::string& key) const;
    // Sets the `entries` of `section` together: where the first of them
    // stands, the others taken out of their places; else after the
    // section's last setting. A new section goes at the end, after a blank
    // line.
    void Set(const std::string& section,
             const std::vector<std::pair<std::string, std::string>>& entries);
    // Removes `key`; a section it leaves with nothing but blank lines goes.
    void Remove(const std::string& section, const std::string& key);
    // Nothing in it but blank lines.
    bool Blank() const;

private:
    struct Line {
        std::string text;
        std::string end;  // as read; "" for a line of the editor's, or unended
    };
    // The lines [begin, end) of `section`'s body; npos when it is not there.
    std::pair<size_t, size_t> Find(const std::string& section) const;

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
    std::string end_ = "\n";
};

// One change of a file that other runs change too: taken under its lock
// (file_lock.h), the file read again under it, `change` applied and, where
// it says so, the file written whole (WriteWholeFile). A missing file
// starts empty. What went wrong is returned for the caller to say in its
// own words.
struct IniUpdate {
    enum class Status {
        kWritten,
        kUnchanged,   // `change` left it: nothing written
        kRefused,     // there but not to be read whole: left as it is (`problem`)
        kNotWritten,  // `problem`: why
    };
    Status status = Status::kWritten;
    std::string problem;
    // kTimedOut and kCannotOpen: changed without the lock (`lockProblem`).
    FileLock::Result lock = FileLock::Result::kLocked;
    std::string lockProblem;
};
// `limit`: the largest file it reads, in bytes.
IniUpdate UpdateIniFile(const std::string& path, std::uintmax_t limit,
                        const std::function<bool(IniFile&)>& change);

}  // namespace files
