#include "files/config_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace files {
namespace {

// "64 KiB", "1 MiB": the limit as a reader of the message counts it.
std::string SizeText(std::uintmax_t bytes) {
    if (bytes >= 1 << 20 && bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1 << 10 && bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    std::string path = value && value[0] == '/' ? value : "";
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string ConfigHome() {
    if (std::string xdg = AbsoluteEnv("XDG_CONFIG_HOME"); !xdg.empty()) return xdg;
    if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home + "/.config";
    return "";
}

std::string ConfigFolder(const std::string& app) {
    const std::string home = ConfigHome();
    return home.empty() ? "" : home + "/" + app;
}

SmallFile ReadSmallFile(const std::string& path, std::uintmax_t limit) {
    SmallFile file;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            file.status = SmallFile::Status::kCannotLook;
            file.problem = std::strerror(errno);
        }
        return file;
    }
    file.status = SmallFile::Status::kRefused;
    if (!S_ISREG(st.st_mode)) {
        file.problem = "it is not a regular file";
        return file;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        file.problem = "it is larger than " + SizeText(limit);
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        file.problem = "it cannot be read";
        return file;
    }
    file.status = SmallFile::Status::kRead;
    file.text = text.str();
    return file;
}

std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace files
