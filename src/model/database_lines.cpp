#include "model/database_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/rounding.h"

namespace {
bool Is_Number_Char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ',' || c == '.'; }

// True when a text that parsed out of range lies below the smallest double
// rather than above the largest: its decimal magnitude is negative.
bool Below_Smallest(std::string_view text) {
    std::size_t e = text.find_first_of("Ee");
    std::string_view mantissa = text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return true;
    long magnitude = first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
    return magnitude + exponent < 0;
}
}  // namespace

double Text_To_Number(std::string_view text, bool& ok) {
    ok = true;
    if (text.empty() || text == "," || text == ".") return 0;
    // Either decimal sign is taken, whatever the locale: only the first comma becomes a point.
    std::string t(text);
    if (std::size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    std::string_view s = t;
    if (s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-') s.remove_prefix(1);
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range && ptr == end && Below_Smallest(s)) return 0;
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        ok = false;
        return 0;
    }
    return value;
}

float To_Single(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw Database_Corrupted("a value beyond single precision");
    return static_cast<float>(value);
}

int To_Count(double value) {
    try {
        return Round_To_Short(value);
    } catch (const Overflow_Error&) {
        throw Database_Corrupted("a count beyond two bytes");
    }
}

void Database_Lines::Read_Data_Line(Line_Check check) {
    Line_Keyword = "    ";
    Line_Number_Count = 0;
    numbers_.fill(0);
    ++Line_Counter;
    if (next_ >= lines_.size()) {
        // Once per read, however many lines are missing.
        if (!end_reported_) {
            end_reported_ = true;
            Msg_Box("Syntax error in line " + std::to_string(Line_Counter));
        }
        if (check == Line_Check::None) throw Database_Corrupted("the file ends early");
        return;
    }
    Line_Text = lines_[next_++];
    std::string_view text = Line_Text;
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Line_Keyword = upper.substr(0, 4);
    Line_Keyword.resize(4, ' ');
    Split_Numbers(upper);
}

void Database_Lines::Split_Numbers(std::string_view upper) {
    std::string token;
    bool text_error_shown = false;
    // Stores the token; false when the line holds more numbers than fit.
    auto store = [&]() {
        if (token.empty()) return true;
        bool ok = false;
        double value = Text_To_Number(token, ok);
        token.clear();
        if (!ok) {
            // One message for a line, however many of its texts fail.
            if (!text_error_shown) Msg_Box("Syntax error in text", Msg_Buttons::OK, Msg_Icon::Critical);
            text_error_shown = true;
            return true;
        }
        if (Line_Number_Count == Max_Numbers) {
            Msg_Box("Syntax error in line " + std::to_string(Line_Counter));
            Line_Number_Count = Max_Numbers + 1;
            return false;
        }
        numbers_[static_cast<std::size_t>(++Line_Number_Count)] = value;
        return true;
    };
    for (char c : upper) {
        if (Is_Number_Char(c) || (c == 'E' && !token.empty())) {
            token += c;
        } else if (!store()) {
            return;
        }
    }
    store();
}
