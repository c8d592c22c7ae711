#include "base/binary_file.h"

#include <bit>
#include <vector>

namespace {

template <class Unsigned>
void Put_Little_Endian(Unsigned value, unsigned char* bytes) {
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

template <class Unsigned>
Unsigned Get_Little_Endian(const unsigned char* bytes) {
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) value |= static_cast<Unsigned>(bytes[i]) << (8 * i);
    return value;
}

}  // namespace

Binary_File::~Binary_File() {
    // A destructor cannot report: callers that care close explicitly.
    if (stream_.is_open()) stream_.close();
}

void Binary_File::Open(const std::filesystem::path& path, Mode mode) {
    if (stream_.is_open()) stream_.close();
    stream_.clear();
    path_ = path;
    writing_ = false;
    // A pipe would block the reader: only a regular file is read.
    std::error_code error;
    if (mode == Mode::Read_Only && !std::filesystem::is_regular_file(path, error)) Fail("is no regular file");
    auto flags = std::ios::binary | std::ios::in;
    if (mode == Mode::Create) flags |= std::ios::out | std::ios::trunc;
    stream_.open(path, flags);
    if (!stream_.is_open()) Fail("cannot be opened");
}

void Binary_File::Close() {
    if (!stream_.is_open()) return;
    stream_.flush();
    bool good = !stream_.fail();
    stream_.close();
    if (!good || stream_.fail()) Fail("could not be written completely");
}

void Binary_File::Seek(std::int64_t offset) {
    stream_.clear();
    stream_.seekg(offset);
    stream_.seekp(offset);
    if (stream_.fail()) Fail("cannot be positioned");
    writing_ = false;
}

std::int64_t Binary_File::Size() {
    stream_.flush();
    std::error_code error;
    auto size = std::filesystem::file_size(path_, error);
    if (error) Fail("has no size");
    return static_cast<std::int64_t>(size);
}

void Binary_File::Write_Bytes(const unsigned char* bytes, std::streamsize count) {
    if (!writing_) {
        // Reads and writes share one position; switching direction needs a seek.
        stream_.seekp(stream_.tellg());
        writing_ = true;
    }
    stream_.write(reinterpret_cast<const char*>(bytes), count);
    if (stream_.fail()) Fail("cannot be written");
}

void Binary_File::Read_Bytes(unsigned char* bytes, std::streamsize count) {
    if (writing_) {
        stream_.seekg(stream_.tellp());
        writing_ = false;
    }
    stream_.read(reinterpret_cast<char*>(bytes), count);
    if (stream_.gcount() != count || stream_.fail()) {
        // A short file is reported here; the stream stays usable, and its
        // close reports only what could not be written.
        stream_.clear();
        Fail("ends too early");
    }
}

void Binary_File::Write_Single(float value) {
    unsigned char b[4];
    Put_Little_Endian(std::bit_cast<std::uint32_t>(value), b);
    Write_Bytes(b, 4);
}

void Binary_File::Write_Double(double value) {
    unsigned char b[8];
    Put_Little_Endian(std::bit_cast<std::uint64_t>(value), b);
    Write_Bytes(b, 8);
}

void Binary_File::Write_Long(std::int32_t value) {
    unsigned char b[4];
    Put_Little_Endian(static_cast<std::uint32_t>(value), b);
    Write_Bytes(b, 4);
}

void Binary_File::Write_Integer(std::int16_t value) {
    unsigned char b[2];
    Put_Little_Endian(static_cast<std::uint16_t>(value), b);
    Write_Bytes(b, 2);
}

void Binary_File::Write_Singles(std::span<const float> values) {
    std::vector<unsigned char> bytes(values.size() * 4);
    for (std::size_t i = 0; i < values.size(); ++i)
        Put_Little_Endian(std::bit_cast<std::uint32_t>(values[i]), &bytes[4 * i]);
    Write_Bytes(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Binary_File::Read_Singles(std::span<float> values) {
    std::vector<unsigned char> bytes(values.size() * 4);
    Read_Bytes(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::bit_cast<float>(Get_Little_Endian<std::uint32_t>(&bytes[4 * i]));
}

float Binary_File::Read_Single() {
    unsigned char b[4];
    Read_Bytes(b, 4);
    return std::bit_cast<float>(Get_Little_Endian<std::uint32_t>(b));
}

double Binary_File::Read_Double() {
    unsigned char b[8];
    Read_Bytes(b, 8);
    return std::bit_cast<double>(Get_Little_Endian<std::uint64_t>(b));
}

std::int32_t Binary_File::Read_Long() {
    unsigned char b[4];
    Read_Bytes(b, 4);
    return static_cast<std::int32_t>(Get_Little_Endian<std::uint32_t>(b));
}

std::int16_t Binary_File::Read_Integer() {
    unsigned char b[2];
    Read_Bytes(b, 2);
    return static_cast<std::int16_t>(Get_Little_Endian<std::uint16_t>(b));
}

void Binary_File::Fail(const std::string& what) const {
    throw File_Error("File " + path_.string() + " " + what);
}
