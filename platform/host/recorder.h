// --record: the frames shown, written to files as they come.
#pragma once

#include <memory>
#include <string>

#include "windef.h"
#include "wingdi.h"

namespace host {

class Recorder {
public:
    virtual ~Recorder() = default;
    // Writes one frame (width x height bytes, rows `pitch` apart, through
    // the 256 palette entries). False on failure, with `error` set to
    // "cannot write <path>: <reason>"; nothing more is written after it.
    virtual bool Write(const BYTE* pixels, int pitch, int width, int height,
                       const PALETTEENTRY* palette, std::string* error) = 0;
    // Completes the files (the GIF's trailer). Same failure rule as Write.
    virtual bool Finish(std::string* error) = 0;
};

// For a path that CheckRecordPath accepts; `delayCs` is the GIF frame
// delay in hundredths of a second.
std::unique_ptr<Recorder> MakeGifRecorder(const std::string& path, int delayCs);
std::unique_ptr<Recorder> MakePngRecorder(const std::string& pattern);

}  // namespace host
