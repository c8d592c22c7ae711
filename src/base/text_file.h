#pragma once
// Text and binary files. Text is written with CR LF and read with either line
// end; text that is not valid UTF-8 is read as Windows-1252. A file that the
// user owns is written beside its target and renamed over it when complete.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct File_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// No bound on a file's size.
inline constexpr std::uintmax_t Any_Size = std::numeric_limits<std::uintmax_t>::max();

/// The whole file as bytes; throws File_Error when it cannot be read, is no
/// regular file (a pipe, a device, a folder) or holds more than most bytes,
/// which is refused before anything is read.
std::string Read_File_Bytes(const std::filesystem::path& path, std::uintmax_t most = Any_Size);
/// The file's lines as UTF-8, without their line ends.
std::vector<std::string> Read_Text_Lines(const std::filesystem::path& path, std::uintmax_t most = Any_Size);
/// Text as UTF-8, less a leading byte-order mark: kept when valid, else taken as Windows-1252.
std::string To_Utf8(std::string_view bytes);
bool Is_Valid_Utf8(std::string_view bytes);

/// Lets write fill a temporary file beside the target, then renames it over
/// the target. When write returns false or throws, or the rename fails, the
/// temporary file is removed, the target is left as it was and File_Error is thrown.
/// A target that is a symbolic link has the file it points to replaced; a
/// replaced file keeps its permissions.
void Write_Beside(const std::filesystem::path& path, const std::function<bool(const std::filesystem::path&)>& write);

/// Writes the bytes to a temporary file beside the target, then renames it
/// over the target. On failure the target is left as it was and File_Error is thrown.
void Write_File_Atomically(const std::filesystem::path& path, std::string_view bytes);

/// Joins lines with CR LF, each line ended.
std::string Join_Lines_Crlf(const std::vector<std::string>& lines);

/// True when the name matches a pattern such as "*.QIM" or "QIM*.txt", in any case.
bool Matches_Pattern(std::string_view name, std::string_view pattern);

/// A stored name's last part: both "/" and "\" end a folder.
std::string File_Name_Part(std::string_view stored);
