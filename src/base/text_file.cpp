#include "base/text_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

std::string Read_File_Bytes(const fs::path& path, std::uintmax_t most) {
    // A pipe or a device would block the reader or never end.
    std::error_code error;
    fs::file_status kind = fs::status(path, error);
    if (!error && fs::exists(kind) && !fs::is_regular_file(kind))
        throw File_Error("not a regular file: " + path.string());
    if (std::uintmax_t size = fs::file_size(path, error); !error && size > most)
        throw File_Error("larger than any file of its kind: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) throw File_Error("cannot open " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw File_Error("cannot read " + path.string());
    return std::move(out).str();
}

bool Is_Valid_Utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        if (i + extra >= s.size() && extra > 0) return false;
        unsigned code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            code = (code << 6) | (d & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

namespace {
// Windows-1252 code points of bytes 0x80 to 0x9F; the undefined ones map to themselves.
const unsigned cp1252_high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void Append_Utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
}  // namespace

std::string To_Utf8(std::string_view bytes) {
    // The byte-order mark that some editors put before UTF-8 text is no part of it.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
    if (Is_Valid_Utf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        unsigned code = (c >= 0x80 && c <= 0x9F) ? cp1252_high[c - 0x80] : c;
        Append_Utf8(out, code);
    }
    return out;
}

std::vector<std::string> Read_Text_Lines(const fs::path& path, std::uintmax_t most) {
    std::string text = To_Utf8(Read_File_Bytes(path, most));
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.emplace_back(text, start, i - start);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
    return lines;
}

namespace {
/// The file a path names: a link's final target, so that the link stays a link.
fs::path Real_Target(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real;
}
}  // namespace

void Write_Beside(const fs::path& named, const std::function<bool(const fs::path&)>& write) {
    fs::path path = Real_Target(named);
    // A device, a pipe or a folder is never replaced by a file.
    std::error_code kind_error;
    fs::file_status kind = fs::status(path, kind_error);
    if (!kind_error && fs::exists(kind) && !fs::is_regular_file(kind))
        throw File_Error("cannot replace " + path.string() + ": it is not a regular file");
    fs::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::random_device rd;
    fs::path temp = dir / (path.filename().string() + ".tmp" + std::to_string(rd() % 1000000));
    auto drop = [&temp] {
        std::error_code ignored;
        fs::remove(temp, ignored);
    };
    bool written = false;
    try {
        written = write(temp);
    } catch (...) {
        drop();
        throw;
    }
    if (!written) {
        drop();
        throw File_Error("cannot write " + temp.string());
    }
    std::error_code ec;
    // The file keeps the permissions it had.
    fs::file_status existing = fs::status(path, ec);
    if (!ec && fs::exists(existing)) fs::permissions(temp, existing.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(temp, path, ec);
    if (ec) {
        drop();
        throw File_Error("cannot replace " + path.string() + ": " + ec.message());
    }
}

void Write_File_Atomically(const fs::path& path, std::string_view bytes) {
    Write_Beside(path, [&](const fs::path& temp) {
        // The system's reason is what the user can act on: a full disk, a missing permission.
        auto fail = [&] { throw File_Error("cannot write " + path.string() + ": " + std::strerror(errno)); };
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) fail();
        out.close();
        if (out.fail()) fail();
        return true;
    });
}

std::string Join_Lines_Crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

bool Matches_Pattern(std::string_view name, std::string_view pattern) {
    // Glob with '*' and '?', compared without case.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string File_Name_Part(std::string_view stored) {
    size_t cut = stored.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
}
