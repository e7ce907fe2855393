/*
 * Walks the records of a GIF with giflib and composes its images onto one running picture. A
 * control extension sets the delay, disposal and transparent index for the image after it; that
 * image's rows are then drawn over what earlier images left, and the callback is handed the
 * result. The second ReadGif collects copies of those frames. An error ends the walk with false,
 * possibly after some frames were already handed out.
 */
#include "gif_file.h"

#include <gif_lib.h>

namespace test_support {
namespace {

// A null map gives an empty table. An image with neither a local nor a global table therefore
// fails at its first opaque pixel.
std::vector<GifColor> ColorsOf(const ColorMapObject* map) {
    std::vector<GifColor> colors;
    for (int i = 0; map && i < map->ColorCount; ++i)
        colors.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return colors;
}

}  // namespace

bool ReadGif(const std::string& path, GifAnimation* out,
             const std::function<void(const GifFrame&)>& each, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return fail(GifErrorString(error));
    // Closes the file on every return below, early failures included.
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int ignored = 0;
            DGifCloseFile(gif, &ignored);
        }
    } closer{gif};
    auto giflibFailed = [&] { return fail(GifErrorString(gif->Error)); };

    *out = GifAnimation();
    out->width = gif->SWidth;
    out->height = gif->SHeight;
    out->globalMap = ColorsOf(gif->SColorMap);
    const size_t screen = static_cast<size_t>(out->width) * out->height;
    // One frame serves the whole walk, since its pixels must carry over from image to image. It
    // starts as index 0 shown as black.
    GifFrame frame;
    frame.indices.assign(screen, 0);
    frame.colors.assign(screen, GifColor{0, 0, 0});
    GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    int images = 0;
    std::vector<GifPixelType> raster;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return giflibFailed();
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            std::vector<std::string> blocks;
            // The code comes with the first block; read it again from there.
            GifByteType* first = nullptr;
            if (DGifGetExtension(gif, &code, &first) == GIF_ERROR) return giflibFailed();
            while (first) {
                // A sub-block is a length byte followed by that many data bytes, so first[0] is
                // the size and the data begins at first + 1.
                blocks.emplace_back(reinterpret_cast<const char*>(first + 1), first[0]);
                if (DGifGetExtensionNext(gif, &first) == GIF_ERROR) return giflibFailed();
            }
            if (code == GRAPHICS_EXT_FUNC_CODE && blocks.size() == 1 &&
                DGifExtensionToGCB(blocks[0].size(),
                                   reinterpret_cast<const GifByteType*>(blocks[0].data()),
                                   &gcb) == GIF_ERROR) {
                return giflibFailed();
            }
            // Accepted only before the first image. The explicit length of 3 matters: built from
            // the plain literal, the string would stop at its first zero byte.
            if (code == APPLICATION_EXT_FUNC_CODE && images == 0 && blocks.size() == 2 &&
                blocks[0] == "NETSCAPE2.0" && blocks[1] == std::string("\1\0\0", 3)) {
                out->loopsForever = true;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) return giflibFailed();
        const GifImageDesc& d = gif->Image;
        // The pixel writes below have no bounds check of their own and rely on this one. On a
        // screen 100 wide, Left 90 with Width 10 fits, and Width 11 is refused.
        if (d.Left < 0 || d.Top < 0 || d.Left + d.Width > out->width ||
            d.Top + d.Height > out->height)
            return fail("image " + std::to_string(images) + " falls outside the screen");
        frame.left = d.Left, frame.top = d.Top, frame.width = d.Width, frame.height = d.Height;
        frame.localMap = d.ColorMap != nullptr;
        frame.map = frame.localMap ? ColorsOf(d.ColorMap) : out->globalMap;
        frame.transparent = gcb.TransparentColor;
        frame.delayCs = gcb.DelayTime;
        frame.disposal = gcb.DisposalMode;
        // Control values hold for one image; without this reset, a following image that has none
        // would inherit them.
        gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        // Interlaced images come in four passes of rows.
        std::vector<int> rows;
        if (d.Interlace) {
            // For a height of 10 the rows arrive as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < d.Height; y += step) rows.push_back(y);
        } else {
            for (int y = 0; y < d.Height; ++y) rows.push_back(y);
        }
        raster.resize(d.Width);
        for (int y : rows) {
            if (DGifGetLine(gif, raster.data(), d.Width) == GIF_ERROR) return giflibFailed();
            for (int x = 0; x < d.Width; ++x) {
                const int v = raster[x];
                // Skipped before the table check, so a transparent index may lie beyond the table.
                // A value of -1 matches no pixel.
                if (v == frame.transparent) continue;
                if (v >= static_cast<int>(frame.map.size()))
                    return fail("image " + std::to_string(images) +
                                " uses a colour its table lacks");
                // On a screen 10 wide, pixel (1, 1) of an image at Left 2, Top 3 lands at 4 * 10 +
                // 2 + 1 = 43.
                const size_t at = static_cast<size_t>(d.Top + y) * out->width + d.Left + x;
                frame.indices[at] = static_cast<uint8_t>(v);
                frame.colors[at] = frame.map[v];
            }
        }
        ++images;
        // The same object is changed by the next image, so a callback that keeps a frame must copy
        // it.
        each(frame);
    }
    return true;
}

bool ReadGif(const std::string& path, GifAnimation* out, std::string* why) {
    std::vector<GifFrame> frames;
    const bool read = ReadGif(
        path, out, [&](const GifFrame& f) { frames.push_back(f); }, why);
    // Also done after a failure, so the frames decoded before it stay available.
    out->frames = std::move(frames);
    return read;
}

}  // namespace test_support
