// GIF's LZW compression of 8-bit pixels, for pixels that may each be written
// as one of two values: a pixel that did not change since the last frame
// may be its own value or the frame's transparent index, and whichever
// continues the string being matched is the one written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace host {

class GifLzw {
public:
    GifLzw();

    // Compresses the pixels: pixel i is `first[i]` or `second[i]` (equal
    // where there is no choice), preferring `second` where both do as well.
    // Appends the code stream, packed as GIF stores it (LSB first) but not
    // yet cut into sub-blocks, to `out`. The minimum code size is 8.
    void Encode(const uint8_t* first, const uint8_t* second, size_t count,
                std::vector<uint8_t>* out);

private:
    static constexpr int kClear = 256;
    static constexpr int kEnd = 257;
    static constexpr int kFirstFree = 258;
    static constexpr int kMaxCodes = 4096;
    static constexpr size_t kLookahead = 8;

    // The code for string `code` followed by `pixel`, or -1.
    int Child(int code, uint8_t pixel) const {
        const int child = children_[static_cast<size_t>(code) << 8 | pixel];
        return child >= kFirstFree && child < next_ && prefix_[child] == code &&
                       suffix_[child] == pixel
                   ? child
                   : -1;
    }
    // How many pixels from `i` on extend the string `code`, up to kLookahead.
    size_t Reach(int code, size_t i) const;
    // Of strings `a` and `b`, the one that extends further from `i` (`a`
    // when they tie).
    int Better(int a, int b, size_t i) const;
    void Add(int code, uint8_t pixel);
    void Put(int code);

    // children_[code * 256 + pixel]: the code of that string, if it is still
    // the one prefix_ and suffix_ say (so a clear needs no wipe).
    std::unique_ptr<uint16_t[]> children_;
    uint16_t prefix_[kMaxCodes];
    uint8_t suffix_[kMaxCodes];
    int next_ = kFirstFree;
    int width_ = 9;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::vector<uint8_t>* out_ = nullptr;
    const uint8_t* first_ = nullptr;
    const uint8_t* second_ = nullptr;
    size_t count_ = 0;
};

}  // namespace host
