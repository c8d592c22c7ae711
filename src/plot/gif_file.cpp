#include "plot/gif_file.h"

#include <gif_lib.h>

#include <QImage>
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace {

// Colours kept exactly when a picture has more than 256: the flat fills, the
// paper and the ink, which a report reader notices when they shift.
constexpr int Exact_Colours = 64;
constexpr int Palette_Size = 256;

struct Colour_Count {
    std::uint32_t Rgb;
    std::uint64_t Count;
};

int Channel(std::uint32_t rgb, int axis) { return static_cast<int>((rgb >> (16 - 8 * axis)) & 0xFF); }

struct Box {
    std::size_t Begin, End;  // a range of the colour list
};

std::uint32_t Mean_Colour(const std::vector<Colour_Count>& colours, Box box) {
    std::uint64_t sum[3] = {0, 0, 0}, total = 0;
    for (std::size_t k = box.Begin; k < box.End; ++k) {
        for (int axis = 0; axis < 3; ++axis) sum[axis] += Channel(colours[k].Rgb, axis) * colours[k].Count;
        total += colours[k].Count;
    }
    std::uint32_t rgb = 0;
    for (int axis = 0; axis < 3; ++axis) rgb = (rgb << 8) | static_cast<std::uint32_t>((sum[axis] + total / 2) / total);
    return rgb;
}

/// Splits the colours into at most `boxes` groups along their widest channel at
/// the weighted median; each group is represented by its weighted mean.
std::vector<std::uint32_t> Median_Cut(std::vector<Colour_Count> colours, int boxes) {
    std::vector<Box> list{{0, colours.size()}};
    while (static_cast<int>(list.size()) < boxes) {
        int best = -1, best_axis = 0, best_range = 0;
        for (int b = 0; b < static_cast<int>(list.size()); ++b) {
            if (list[b].End - list[b].Begin < 2) continue;
            for (int axis = 0; axis < 3; ++axis) {
                int low = 255, high = 0;
                for (std::size_t k = list[b].Begin; k < list[b].End; ++k) {
                    low = std::min(low, Channel(colours[k].Rgb, axis));
                    high = std::max(high, Channel(colours[k].Rgb, axis));
                }
                if (high - low > best_range) best = b, best_axis = axis, best_range = high - low;
            }
        }
        if (best < 0) break;
        Box box = list[best];
        std::sort(colours.begin() + box.Begin, colours.begin() + box.End,
                  [&](const Colour_Count& a, const Colour_Count& b) {
                      return Channel(a.Rgb, best_axis) < Channel(b.Rgb, best_axis);
                  });
        std::uint64_t total = 0, running = 0;
        for (std::size_t k = box.Begin; k < box.End; ++k) total += colours[k].Count;
        std::size_t split = box.Begin + 1;
        for (std::size_t k = box.Begin; k < box.End; ++k) {
            running += colours[k].Count;
            if (2 * running >= total) {
                split = k + 1;
                break;
            }
        }
        split = std::clamp(split, box.Begin + 1, box.End - 1);
        list[best] = {box.Begin, split};
        list.push_back({split, box.End});
    }
    std::vector<std::uint32_t> means;
    for (const Box& box : list) means.push_back(Mean_Colour(colours, box));
    return means;
}

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int axis = 0; axis < 3; ++axis) {
        int c = Channel(a, axis) - Channel(b, axis);
        d += c * c;
    }
    return d;
}

int Write_Bytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

}  // namespace

Indexed_Picture Reduce_Colours(const std::vector<std::uint32_t>& pixels) {
    std::unordered_map<std::uint32_t, std::uint64_t> counts;
    for (std::uint32_t p : pixels) ++counts[p & 0xFFFFFF];
    std::vector<Colour_Count> colours;
    colours.reserve(counts.size());
    for (auto [rgb, count] : counts) colours.push_back({rgb, count});
    std::sort(colours.begin(), colours.end(), [](const Colour_Count& a, const Colour_Count& b) {
        return a.Count != b.Count ? a.Count > b.Count : a.Rgb < b.Rgb;
    });

    Indexed_Picture picture;
    std::unordered_map<std::uint32_t, std::uint8_t> index_of;
    if (colours.size() <= Palette_Size) {
        for (const Colour_Count& c : colours) picture.Palette.push_back(c.Rgb);
    } else {
        for (int k = 0; k < Exact_Colours; ++k) picture.Palette.push_back(colours[k].Rgb);
        std::vector<Colour_Count> rest(colours.begin() + Exact_Colours, colours.end());
        for (std::uint32_t rgb : Median_Cut(std::move(rest), Palette_Size - Exact_Colours))
            picture.Palette.push_back(rgb);
    }
    std::size_t exact = colours.size() <= Palette_Size ? colours.size() : Exact_Colours;
    for (std::size_t k = 0; k < exact; ++k) index_of[colours[k].Rgb] = static_cast<std::uint8_t>(k);
    for (std::size_t k = exact; k < colours.size(); ++k) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(picture.Palette.size()); ++i)
            if (Distance(colours[k].Rgb, picture.Palette[i]) < Distance(colours[k].Rgb, picture.Palette[best]))
                best = i;
        index_of[colours[k].Rgb] = static_cast<std::uint8_t>(best);
    }

    picture.Indexes.reserve(pixels.size());
    for (std::uint32_t p : pixels) picture.Indexes.push_back(index_of.at(p & 0xFFFFFF));
    return picture;
}

std::string Encode_Gif(const QImage& image) {
    if (image.isNull()) throw std::runtime_error("GIF: empty picture");
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int width = rgb.width(), height = rgb.height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        auto line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        pixels.insert(pixels.end(), line, line + width);
    }
    Indexed_Picture indexed = Reduce_Colours(pixels);

    int bits = 1;
    while ((1 << bits) < static_cast<int>(indexed.Palette.size())) ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) throw std::runtime_error("GIF: no memory for the palette");
    for (int i = 0; i < (1 << bits); ++i) {
        std::uint32_t c = i < static_cast<int>(indexed.Palette.size()) ? indexed.Palette[i] : 0;
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }

    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Write_Bytes, &error);
    bool ok = gif && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indexed.Indexes.data() + static_cast<std::size_t>(y) * width, width) == GIF_OK;
    if (gif && !ok) error = gif->Error;
    if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    GifFreeMapObject(map);
    if (!ok) throw std::runtime_error(std::string("GIF: ") + GifErrorString(error));
    return bytes;
}
