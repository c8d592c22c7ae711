#pragma once
// GIF pictures, written with giflib. A GIF holds at most 256 colours: a picture
// with no more keeps them exactly; otherwise its most frequent colours stay
// exact and the rest share a median-cut palette.

#include <cstdint>
#include <string>
#include <vector>

class QImage;

/// A palette of at most 256 RGB colours (0xRRGGBB) and one index per pixel.
struct Indexed_Picture {
    std::vector<std::uint32_t> Palette;
    std::vector<std::uint8_t> Indexes;  // row by row, width × height
};

/// Reduces pixels (0xRRGGBB, any alpha bits ignored) to at most 256 colours.
Indexed_Picture Reduce_Colours(const std::vector<std::uint32_t>& pixels);

/// The image as the bytes of a GIF file; throws std::runtime_error when giflib fails.
std::string Encode_Gif(const QImage& image);
