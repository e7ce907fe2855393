// --record: the frames shown, written to files as they come. Each kind of
// recording is a row of a table, from its own file; the build makes the
// table (recorder_table.cpp.in) from its preset's EMBREL_RECORDERS, and the
// host reads it to check a path and to make its recorder, and --help to say
// what it records. A new kind is one file and its name in
// EMBREL_RECORDER_NAMES.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/colour.h"

namespace host {

class Recorder {
public:
    virtual ~Recorder() = default;
    // Takes one frame (width x height bytes, rows `pitch` apart, through
    // the 256 palette entries) shown at `ns`, a monotonic clock's
    // nanoseconds. A recording with times (a GIF, a video) starts at its
    // first frame's, keeps at most one frame each 1 / fps seconds and shows
    // each until the next one's time; a PNG set takes every frame. False
    // on failure, with `error` set to "cannot write <path>: <reason>";
    // nothing more is written after it.
    virtual bool Write(const uint8_t* pixels, int pitch, int width, int height,
                       const Colour* palette, int64_t ns, std::string* error) = 0;
    // Completes the files (the GIF's trailer). Same failure rule as Write.
    virtual bool Finish(std::string* error) = 0;
    // After a Finish that succeeded: where the recording is, its path or the
    // next free name where another file took that one meanwhile (a set of
    // files: its pattern); "" when no frame reached it, so nothing was made.
    virtual std::string SavedAs() const = 0;

protected:
    // The one way a recording fails: it writes nothing more, and `error`
    // says "cannot write <path>: <reason>". Returns false, for the caller.
    bool Fail(std::string* error, const std::string& path, const std::string& reason);
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

struct RecorderEntry {
    const char* name;  // "gif", "png"
    // What messages call the paths it takes.
    const char* takes;
    // What --help says of them: the paths ("PATH.gif") and what they hold
    // ("for one animated GIF ..."); rows next to each other that hold the
    // same share the words ("PATH.mp4 (H.264) or PATH.webm (VP9) for a video").
    const char* helpPaths;
    const char* help;
    // Whether `path` is one of its kind (by its form: a suffix, a %d).
    bool (*claims)(const std::string& path);
    // For a path it claims: whether it can record there; `why` when not.
    bool (*check)(const std::string& path, std::string* why);
    // For a path it accepts, at most `fps` frames a second (0: the run has
    // no limit; see RecordingFps). Paths are read as --record's
    // (record_path.h).
    std::unique_ptr<Recorder> (*make)(const std::string& path, int fps);
};

// The rate a recording keeps for a run at `fps` frames a second: fps, or
// 60 for a run without a limit.
int RecordingFps(int fps);

// Frame `n`'s time in a frame-exact recording at `fps` (RecordingFps's):
// n / fps seconds, in nanoseconds, so that each frame has a slot of its own.
int64_t FrameExactTime(int64_t n, int fps);

// The rows of this build, from the table.
std::span<const RecorderEntry* const> CompiledRecorders();

// The row for `path`: the first that claims it, if it accepts it. Null,
// with `why` set, when none does.
const RecorderEntry* FindRecorder(const std::string& path, std::string* why);

// Whether `path` is a valid --record PATH for a recorder of this build.
// When not, `why` (if given) says what is wrong, for a usage message.
bool CheckRecordPath(const std::string& path, std::string* why);
// What --help says of --record PATH: what this build's recorders take and
// hold, on one line, or why the build records nothing.
const char* RecordHelp();

}  // namespace host
