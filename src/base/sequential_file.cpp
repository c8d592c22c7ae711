#include "base/sequential_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/rounding.h"

std::string File_Number_Text(double value, int digits) {
    if (value == 0) return "0";  // also for -0
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

namespace {
/// A whole number of up to 15 digits, the common case, which a double holds exactly.
bool Parse_Whole_Number(std::string_view text, double& value) {
    std::size_t i = text.front() == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 15) return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    value = text.front() == '-' ? -static_cast<double>(n) : static_cast<double>(n);
    return true;
}
}  // namespace

bool Parse_File_Number(std::string_view text, double& value) {
    if (!text.empty() && Parse_Whole_Number(text, value)) return true;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ec == std::errc{} && stop == end && std::isfinite(value);
}

// ------------------------------------------------------------------ writer

void Sequential_Writer::Begin_Value() {
    if (line_open_) text_ += ',';
    line_open_ = true;
}

void Sequential_Writer::End_Line() {
    text_ += "\r\n";
    line_open_ = false;
}

void Sequential_Writer::String(std::string_view text) {
    Begin_Value();
    text_ += '"';
    // A string never spans lines, so the reader can find its end.
    for (char c : text) text_ += (c == '\r' || c == '\n') ? ' ' : c;
    text_ += '"';
}

void Sequential_Writer::Flag(bool value) {
    Begin_Value();
    text_ += value ? "#TRUE#" : "#FALSE#";
}

void Sequential_Writer::Int(int value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw Data_Error("value " + std::to_string(value) + " does not fit a 2-byte field");
    Begin_Value();
    text_ += std::to_string(value);
}

void Sequential_Writer::Long(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw Data_Error("value " + std::to_string(value) + " does not fit a 4-byte field");
    Begin_Value();
    text_ += std::to_string(value);
}

void Sequential_Writer::Single(float value) {
    if (!std::isfinite(value)) throw Data_Error("a single that is not a number");
    Begin_Value();
    text_ += File_Number_Text(value, 7);
}

void Sequential_Writer::Double(double value) {
    if (!std::isfinite(value)) throw Data_Error("a double that is not a number");
    Begin_Value();
    text_ += File_Number_Text(value, 15);
}

// ------------------------------------------------------------------ reader

namespace {
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Line_End(char c) { return c == '\r' || c == '\n'; }
}  // namespace

void Sequential_Reader::Fail(const std::string& what) const {
    throw Data_Error(what + " in line " + std::to_string(line_));
}

void Sequential_Reader::Fail_Value(const std::string& what) const {
    throw Data_Error(what + " in line " + std::to_string(value_line_) + ": " + Value_Line_Text());
}

std::string Sequential_Reader::Value_Line_Text() const {
    std::size_t start = std::min(value_start_, text_.size());
    while (start > 0 && !Is_Line_End(text_[start - 1])) --start;
    std::size_t end = start;
    while (end < text_.size() && !Is_Line_End(text_[end])) ++end;
    constexpr std::size_t longest = 60;
    std::string_view line = text_.substr(start, end - start);
    bool cut = line.size() > longest;
    if (cut) {
        std::size_t at = longest;
        while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;  // not inside a character
        line = line.substr(0, at);
    }
    // A file of another kind may hold control characters, which a message box cannot show.
    std::string shown(line);
    for (char& c : shown)
        if (c == '\t')
            c = ' ';
        else if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    return "\"" + shown + (cut ? "...\"" : "\"");
}

void Sequential_Reader::Expect_Line_End() const {
    if (separator_ != ',') return;
    std::string_view rest = text_.substr(value_start_);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool decimal_comma = false;
    for (std::size_t i = 1; i + 1 < rest.size() && !Is_Line_End(rest[i]); ++i)
        if (rest[i] == ',' && digit(rest[i - 1]) && digit(rest[i + 1])) decimal_comma = true;
    Fail_Value(decimal_comma ? "a number with a decimal comma" : "a value too many");
}

void Sequential_Reader::Expect_More_On_Line() const {
    if (separator_ != ',') Fail_Value("a value too few");
}

void Sequential_Reader::Skip_Blanks() {
    while (pos_ < text_.size() && Is_Blank(text_[pos_])) ++pos_;
}

bool Sequential_Reader::At_End() const { return Line_Of_Rest() == 0; }

int Sequential_Reader::Line_Of_Rest() const {
    int line = line_;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
        char c = text_[i];
        if (c == '\n' || (c == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n'))) ++line;
        if (Is_Blank(c) || Is_Line_End(c)) continue;
        // Older tools end a text file with Ctrl-Z.
        return c == '\x1A' && i + 1 == text_.size() ? 0 : line;
    }
    return 0;
}

void Sequential_Reader::End_Of_Value() {
    Skip_Blanks();
    separator_ = 0;
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (c == ',') {
        ++pos_;
        separator_ = ',';
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
        separator_ = '\n';
    } else if (c == '\n') {
        ++pos_;
        ++line_;
        separator_ = '\n';
    } else {
        Fail_Value("text after a value");
    }
}

std::string_view Sequential_Reader::Token() {
    Skip_Blanks();
    if (pos_ >= text_.size()) Fail("end of file");
    std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !Is_Line_End(text_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > start && Is_Blank(text_[end - 1])) --end;
    if (end == start) Fail("an empty value");
    std::string_view token = text_.substr(start, end - start);
    value_line_ = line_;
    value_start_ = start;
    End_Of_Value();
    return token;
}

std::string Sequential_Reader::String() {
    Skip_Blanks();
    if (pos_ >= text_.size()) Fail("end of file");
    if (text_[pos_] != '"') return std::string(Token());
    std::size_t open = pos_;
    value_line_ = line_;
    value_start_ = open;
    std::size_t line_end = open + 1;
    while (line_end < text_.size() && !Is_Line_End(text_[line_end])) ++line_end;
    std::string_view line = text_.substr(open + 1, line_end - open - 1);
    std::size_t last = line.rfind('"');
    if (last == std::string_view::npos) Fail("a string without its closing quote");
    // A string may hold quotes: when only blanks follow the line's last quote,
    // that quote closes it.
    std::size_t close = last;
    for (std::size_t i = last + 1; i < line.size(); ++i)
        if (!Is_Blank(line[i])) {
            close = line.find('"');
            break;
        }
    pos_ = open + 1 + close + 1;
    End_Of_Value();
    return std::string(line.substr(0, close));
}

bool Sequential_Reader::Flag() {
    std::string_view token = Token();
    auto same = [&](std::string_view word) {
        if (token.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(token[i])) != word[i]) return false;
        return true;
    };
    if (same("#TRUE#")) return true;
    if (same("#FALSE#")) return false;
    Fail_Value("not a flag");
}

double Sequential_Reader::Number() {
    double value;
    if (!Parse_File_Number(Token(), value)) Fail_Value("not a number");
    return value;
}

int Sequential_Reader::Int() {
    double value = Number();
    try {
        return Round_To_Short(value);
    } catch (const Overflow_Error&) {
        Fail_Value("a value beyond a 2-byte field");
    }
}

std::int32_t Sequential_Reader::Long() {
    double value = Number();
    try {
        return Round_To_Long(value);
    } catch (const Overflow_Error&) {
        Fail_Value("a value beyond a 4-byte field");
    }
}

float Sequential_Reader::Single() {
    double value = Number();
    if (std::fabs(value) > std::numeric_limits<float>::max()) Fail_Value("a value beyond a single");
    return static_cast<float>(value);
}

double Sequential_Reader::Double() { return Number(); }

int Decimal_Comma_Line(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    int line = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Blank-separated fields; a comma between digits inside one of several is a decimal sign.
        int fields = 0;
        bool comma_in_number = false;
        for (std::size_t i = 0; i < row.size();) {
            while (i < row.size() && (row[i] == ' ' || row[i] == '\t' || row[i] == '\r')) ++i;
            if (i >= row.size()) break;
            ++fields;
            std::size_t first = i;
            while (i < row.size() && row[i] != ' ' && row[i] != '\t' && row[i] != '\r') ++i;
            for (std::size_t k = first + 1; k + 1 < i; ++k)
                if (row[k] == ',' && digit(row[k - 1]) && digit(row[k + 1])) comma_in_number = true;
        }
        if (comma_in_number && fields > 1) return line;
        if (end == std::string_view::npos) break;
        start = end + 1;
        ++line;
    }
    return 0;
}
