#pragma once
// Values read from a file's bytes one by one, least significant first, as a
// reader without this program would read them.

#include <cstdint>
#include <cstring>
#include <string>

inline std::uint64_t Unsigned_At(const std::string& bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= std::uint64_t(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
    return v;
}

inline std::int16_t Integer_At(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(Unsigned_At(bytes, at, 2));
}

inline std::int32_t Long_At(const std::string& bytes, std::size_t at) {
    return static_cast<std::int32_t>(Unsigned_At(bytes, at, 4));
}

inline float Single_At(const std::string& bytes, std::size_t at) {
    auto v = static_cast<std::uint32_t>(Unsigned_At(bytes, at, 4));
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

inline double Double_At(const std::string& bytes, std::size_t at) {
    std::uint64_t v = Unsigned_At(bytes, at, 8);
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}
