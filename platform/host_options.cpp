/*
 * Splits a command line into settings for the host and arguments left for the framework.
 * ParseHostOptions walks the arguments once, left to right, and fills one result; the first option
 * it cannot accept ends the walk with an error text. Numbers go through ParseCount and a recording
 * path through host::CheckRecordPath before they are stored. Nothing is printed here: the caller
 * acts on the result, and gets the help text from UsageText.
 */
#include "host_options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace embrel {
namespace {

// A whole non-negative decimal number no larger than `max`.
bool ParseCount(const std::string& text, long max, long* out) {
    // strtol alone would accept leading blanks, a sign and trailing text, so " 5", "+5" and "5x"
    // are turned away before it runs.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol leaves errno alone on success, so a stale ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // On overflow strtol returns LONG_MAX, which passes the comparison when max is LONG_MAX too,
    // as for --frames; only ERANGE catches that. `*out` is untouched on failure.
    if (errno == ERANGE || value > max) return false;
    *out = value;
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: embrel [host options] [program arguments]\n"
           "\n"
           "Plays the flame until Escape is pressed.\n"
           "\n"
           "Host options:\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --headless       run without a screen (frames kept in memory)\n"
           "  --windowed       keep a window instead of taking the whole screen\n"
           "  --frames N       end after N frames, as if Escape were pressed\n"
           "  --max-fps N      at most N frames a second (0: no limit; default 60,\n"
           "                   headless no limit)\n"
           "  --record PATH    record every frame shown: PATH.gif for one animated GIF,\n"
           "                   or a name with %d (e.g. frame-%04d.png) for one PNG per frame\n"
           "  --stats          print frames, frames per second and where the time went\n"
           "\n"
           "Program arguments are the framework's: a document path, or -p PATH, -pt PATH\n"
           "PRINTER DRIVER PORT, -dde, -embedding, -automation, -unregister.\n"
           "A path that starts with '/' is always a path.\n";
}

ParsedCommandLine ParseHostOptions(const std::vector<std::string>& args) {
    ParsedCommandLine result;
    // Returns a copy of the result, with whatever was gathered so far. It replaces an earlier
    // action, so "--help --bogus" is a usage error.
    auto fail = [&](std::string message) {
        result.action = ParsedCommandLine::Action::kUsageError;
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The rest goes over unread, even words that look like host options; the "--" itself
            // is dropped.
            result.programArgs.insert(result.programArgs.end(), args.begin() + i + 1, args.end());
            break;
        }
        // Single-dash flags and paths do not end the walk, so host options may still follow them.
        if (arg.rfind("--", 0) != 0) {
            result.programArgs.push_back(arg);
            continue;
        }

        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Only the first '=' splits: "--record=a=b.gif" gives the value "a=b.gif".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // Moves `i` past a value in the next argument, so the loop does not read it again. That
        // argument is taken even if it starts with "--". After "--frames=" the value counts as
        // given, though empty, and ParseCount refuses it.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        // A flag written with '=' fails its own branch and falls through to the "takes no value"
        // error.
        auto noValue = [&]() { return !hasValue; };

        if (name == "--help" && noValue()) {
            result.action = ParsedCommandLine::Action::kHelp;
        } else if (name == "--version" && noValue()) {
            // Help wins over version in either order.
            if (result.action != ParsedCommandLine::Action::kHelp)
                result.action = ParsedCommandLine::Action::kVersion;
        } else if (name == "--headless" && noValue()) {
            result.options.headless = true;
        } else if (name == "--windowed" && noValue()) {
            result.options.windowed = true;
        } else if (name == "--stats" && noValue()) {
            result.options.stats = true;
        } else if (name == "--frames") {
            long n = 0;
            if (!takeValue()) return fail("--frames needs a number of frames");
            if (!ParseCount(value, std::numeric_limits<long>::max(), &n))
                return fail("--frames: '" + value + "' is not a number of frames (0 or more)");
            result.options.frames = n;
        } else if (name == "--max-fps") {
            long n = 0;
            if (!takeValue()) return fail("--max-fps needs a number of frames a second");
            // The upper bound also keeps the cast to int below from losing anything.
            if (!ParseCount(value, 100000, &n))
                return fail("--max-fps: '" + value + "' is not a frame rate (0 to 100000)");
            result.options.maxFps = static_cast<int>(n);
        } else if (name == "--record") {
            if (!takeValue() || value.empty()) return fail("--record needs a path");
            std::string why;
            if (!host::CheckRecordPath(value, &why)) return fail("--record: " + why);
            result.options.record = value;
        } else if (hasValue && (name == "--help" || name == "--version" || name == "--headless" ||
                                name == "--windowed" || name == "--stats")) {
            return fail(name + " takes no value");
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    return result;
}

}  // namespace embrel
