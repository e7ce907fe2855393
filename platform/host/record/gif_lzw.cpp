#include "gif_lzw.h"

#include <algorithm>

namespace host {

GifLzw::GifLzw() : children_(new uint16_t[static_cast<size_t>(kMaxCodes) << 8]()) {}

void GifLzw::Put(int code) {
    bits_ |= static_cast<uint64_t>(code) << bitCount_;
    bitCount_ += width_;
    while (bitCount_ >= 8) {
        out_->push_back(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bitCount_ -= 8;
    }
}

void GifLzw::Add(int code, uint8_t pixel) {
    const int added = next_++;
    children_[static_cast<size_t>(code) << 8 | pixel] = static_cast<uint16_t>(added);
    prefix_[added] = static_cast<uint16_t>(code);
    suffix_[added] = pixel;
    // The decoder reads a code one wider once the table outgrows the width.
    if (added >= (1 << width_) && width_ < 12) ++width_;
    if (added == kMaxCodes - 1) {
        Put(kClear);
        next_ = kFirstFree;
        width_ = 9;
    }
}

size_t GifLzw::Reach(int code, size_t i) const {
    const size_t end = std::min(count_, i + kLookahead);
    size_t at = i;
    for (; at < end; ++at) {
        int child = Child(code, second_[at]);
        if (child < 0 && first_[at] != second_[at]) child = Child(code, first_[at]);
        if (child < 0) break;
        code = child;
    }
    return at - i;
}

int GifLzw::Better(int a, int b, size_t i) const {
    if (a == b) return a;
    return Reach(b, i) > Reach(a, i) ? b : a;
}

void GifLzw::Encode(const uint8_t* first, const uint8_t* second, size_t count,
                    std::vector<uint8_t>* out) {
    out_ = out;
    bits_ = 0;
    bitCount_ = 0;
    next_ = kFirstFree;
    width_ = 9;
    Put(kClear);
    if (count > 0) {
        first_ = first;
        second_ = second;
        count_ = count;
        int code = Better(second[0], first[0], 1);
        for (size_t i = 1; i < count; ++i) {
            const int a = Child(code, second[i]);
            const int b = first[i] != second[i] ? Child(code, first[i]) : -1;
            if (a >= 0 || b >= 0) {
                code = a < 0 ? b : b < 0 ? a : Better(a, b, i + 1);
                continue;
            }
            Put(code);
            const int start = Better(second[i], first[i], i + 1);
            Add(code, static_cast<uint8_t>(start));
            code = start;
        }
        Put(code);
    }
    Put(kEnd);
    if (bitCount_ > 0) out_->push_back(static_cast<uint8_t>(bits_));
    out_ = nullptr;
}

}  // namespace host
