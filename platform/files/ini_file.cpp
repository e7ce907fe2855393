#include "files/ini_file.h"

#include <strings.h>

#include "files/config_file.h"
#include "files/output_file.h"

namespace files {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kNone = std::string::npos;

bool Same(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

IniLine ClassifyIniLine(const std::string& raw) {
    IniLine k;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') return k;
    if (line.front() == '[') {
        if (line.back() == ']' && line.size() >= 3) {
            k.kind = IniLine::kSection;
            k.name = Trim(line.substr(1, line.size() - 2));
        }
        return k;
    }
    const size_t eq = raw.find('=');
    if (eq == std::string::npos) return k;
    k.name = Trim(raw.substr(0, eq));
    if (k.name.empty()) return k;
    k.kind = IniLine::kSetting;
    // The value ends where the line does: a name may end in a blank (a
    // file's, in the recent-file list). Only the line's CR is not its own.
    const size_t begin = raw.find_first_not_of(" \t", eq + 1);
    size_t end = raw.size();
    if (end > 0 && raw[end - 1] == '\r') --end;
    if (begin != std::string::npos && begin < end) k.value = raw.substr(begin, end - begin);
    return k;
}

IniFile::IniFile(const std::string& text) {
    size_t at = 0;
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        byteOrderMark_ = true;
        at = 3;
    }
    while (at < text.size()) {
        size_t next = text.find('\n', at);
        Line line;
        if (next == kNone) {
            next = text.size();
        } else {
            const bool cr = next > at && text[next - 1] == '\r';
            line.end = cr ? "\r\n" : "\n";
            next -= cr;
        }
        line.text = text.substr(at, next - at);
        at = next + line.end.size();
        lines_.push_back(std::move(line));
    }
    if (!lines_.empty() && !lines_[0].end.empty()) end_ = lines_[0].end;
}

std::string IniFile::Text() const {
    std::string text = byteOrderMark_ ? kByteOrderMark : "";
    for (const Line& line : lines_) text += line.text + (line.end.empty() ? end_ : line.end);
    return text;
}

std::pair<size_t, size_t> IniFile::Find(const std::string& section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const IniLine k = ClassifyIniLine(lines_[i].text);
        if (k.kind != IniLine::kSection || !Same(k.name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && ClassifyIniLine(lines_[end].text).kind != IniLine::kSection)
            ++end;
        return {i + 1, end};
    }
    return {kNone, kNone};
}

std::optional<IniFile::Entry> IniFile::Get(const std::string& section,
                                           const std::string& key) const {
    const auto [begin, end] = Find(section);
    for (size_t i = begin; i < end; ++i) {
        const IniLine k = ClassifyIniLine(lines_[i].text);
        if (k.kind == IniLine::kSetting && Same(k.name, key))
            return Entry{k.value, static_cast<int>(i) + 1};
    }
    return std::nullopt;
}

void IniFile::Set(const std::string& section,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    auto [begin, end] = Find(section);
    if (begin == kNone) {
        if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.emplace_back();
        lines_.push_back({"[" + section + "]", ""});
        begin = end = lines_.size();
    }
    size_t first = kNone, afterLast = begin;
    std::vector<bool> found(entries.size());
    for (size_t i = begin; i < end;) {
        const IniLine k = ClassifyIniLine(lines_[i].text);
        size_t e = k.kind == IniLine::kSetting ? 0 : entries.size();
        while (e < entries.size() && (found[e] || !Same(k.name, entries[e].first))) ++e;
        if (e == entries.size()) {
            if (k.kind == IniLine::kSetting) afterLast = i + 1;
            ++i;
            continue;
        }
        found[e] = true;
        if (first == kNone) first = i;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        --end;
    }
    std::vector<Line> set;
    for (const auto& [key, value] : entries) set.push_back({key + "=" + value, ""});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first == kNone ? afterLast : first),
                  set.begin(), set.end());
}

void IniFile::Remove(const std::string& section, const std::string& key) {
    const auto [begin, end] = Find(section);
    for (size_t i = begin; i < end; ++i) {
        const IniLine k = ClassifyIniLine(lines_[i].text);
        if (k.kind != IniLine::kSetting || !Same(k.name, key)) continue;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        bool empty = true;
        for (size_t j = begin; j + 1 < end; ++j) empty = empty && Trim(lines_[j].text).empty();
        if (empty) {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin) - 1,
                         lines_.begin() + static_cast<std::ptrdiff_t>(end) - 1);
        }
        return;
    }
}

bool IniFile::Blank() const {
    for (const Line& line : lines_)
        if (!Trim(line.text).empty()) return false;
    return true;
}

IniUpdate UpdateIniFile(const std::string& path, std::uintmax_t limit,
                        const std::function<bool(IniFile&)>& change) {
    IniUpdate update;
    FileLock lock;
    update.lock = lock.Lock(path, kSettingsLockWaitMs, &update.lockProblem);
    const SmallFile read = ReadSmallFile(path, limit);
    if (read.status == SmallFile::Status::kRefused) {
        update.status = IniUpdate::Status::kRefused;
        update.problem = read.problem;
        return update;
    }
    // A folder that cannot be searched is as good as missing here: writing
    // the file says why it cannot be.
    IniFile file(read.status == SmallFile::Status::kRead ? read.text : "");
    if (!change(file)) {
        update.status = IniUpdate::Status::kUnchanged;
    } else if (!WriteWholeFile(path, file.Text(), &update.problem)) {
        update.status = IniUpdate::Status::kNotWritten;
    }
    return update;
}

}  // namespace files
