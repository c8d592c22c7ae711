#pragma once
// Binary files of fixed little-endian fields, whatever the machine: Single and
// Double as IEEE 754, Long and Integer as two's complement of 4 and 2 bytes.
// Every failure throws File_Error naming the file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "base/text_file.h"

class Binary_File {
public:
    enum class Mode {
        Create,     // created empty (or emptied), read and write
        Read_Only,  // must exist; never created
    };

    Binary_File() = default;
    Binary_File(const std::filesystem::path& path, Mode mode) { Open(path, mode); }
    Binary_File(const Binary_File&) = delete;
    Binary_File& operator=(const Binary_File&) = delete;
    ~Binary_File();

    void Open(const std::filesystem::path& path, Mode mode);
    /// Flushes and closes; throws when the bytes could not all be written.
    void Close();
    bool Is_Open() const { return stream_.is_open(); }
    const std::filesystem::path& Path() const { return path_; }

    /// Next reads and writes start at this byte.
    void Seek(std::int64_t offset);
    std::int64_t Size();

    void Write_Single(float value);
    void Write_Double(double value);
    void Write_Long(std::int32_t value);
    void Write_Integer(std::int16_t value);

    /// Many Singles in one write or read.
    void Write_Singles(std::span<const float> values);
    void Read_Singles(std::span<float> values);

    float Read_Single();
    double Read_Double();
    std::int32_t Read_Long();
    std::int16_t Read_Integer();

private:
    void Write_Bytes(const unsigned char* bytes, std::streamsize count);
    void Read_Bytes(unsigned char* bytes, std::streamsize count);
    [[noreturn]] void Fail(const std::string& what) const;

    std::fstream stream_;
    std::filesystem::path path_;
    bool writing_ = false;  // last access was a write: a read must reposition first
};
