#pragma once
// Pictures stored as files: JPEG (quality 90), BMP or GIF, written beside the
// target and renamed over it, holding what the picture shows.

#include <filesystem>
#include <string>

class QImage;
class Picture;

enum class Picture_Format { Jpeg = 1, Bmp = 2, Gif = 3 };  // the save dialog's filters, in order

struct Picture_Target {
    std::filesystem::path Path;
    Picture_Format Format = Picture_Format::Jpeg;
};

/// A name ending in .jpg, .jpeg, .bmp or .gif (any case) keeps it and takes its
/// format; any other name takes the chosen filter's format and gets its extension.
Picture_Target Target_For(const std::filesystem::path& chosen, int filter_index);

/// The image as the bytes of a file of the format; throws std::runtime_error.
std::string Encode_Picture(const QImage& image, Picture_Format format);

/// Asks for a name with the save dialog "Store Picture" and stores there what
/// the picture shows, its labels included, the name in Picture_File; on Cancel
/// or any failure a warning, no file and an empty Picture_File.
void Store_Picture(Picture& picture);
void Store_Picture(const QImage& image);
