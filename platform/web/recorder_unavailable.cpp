// --record in the browser build: there is nowhere to write the files, so a
// recording fails at its first frame and says why; the run then ends with
// status 1, as any recording that cannot be written does.
#include <string>
#include <utility>

#include "host/recorder.h"

namespace host {
namespace {

class UnavailableRecorder final : public Recorder {
public:
    explicit UnavailableRecorder(std::string path) : path_(std::move(path)) {}
    bool Write(const BYTE*, int, int, int, const PALETTEENTRY*, std::string* error) override {
        *error = "cannot write " + path_ + ": recording is not available in the browser build";
        return false;
    }
    bool Finish(std::string*) override { return true; }

private:
    std::string path_;
};

}  // namespace

std::unique_ptr<Recorder> MakeGifRecorder(const std::string& path, int) {
    return std::make_unique<UnavailableRecorder>(path);
}

std::unique_ptr<Recorder> MakePngRecorder(const std::string& pattern) {
    return std::make_unique<UnavailableRecorder>(pattern);
}

}  // namespace host
