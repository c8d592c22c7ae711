#include "base/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cctype>
#include <cmath>

#include "base/host.h"

void Set_Decimal_Sign() {
    const std::lconv* conventions = std::localeconv();
    Set_Decimal_Sign(conventions && conventions->decimal_point ? conventions->decimal_point[0] : '.');
}

void Set_Decimal_Sign(char locale_sign) { number_text.Decimal_Comma = locale_sign == ','; }

namespace {
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Is_Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Is_Blank(text.back())) text.remove_suffix(1);
    return text;
}
}  // namespace

std::optional<double> Typed_Number(std::string_view text) {
    if (text.empty() || text == "," || text == ".") return 0.0;
    std::string s(Trimmed(text));
    // One decimal sign, of either kind; a second sign of any kind is no number
    // (thousands separators are not read).
    if (std::count(s.begin(), s.end(), ',') + std::count(s.begin(), s.end(), '.') > 1) return {};
    std::replace(s.begin(), s.end(), ',', '.');

    bool negative = false;
    std::size_t start = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        start = 1;
    }
    // A digit or the decimal sign must follow: this keeps out "inf", "nan" and a second sign.
    if (start >= s.size() || !(std::isdigit(static_cast<unsigned char>(s[start])) || s[start] == '.'))
        return {};
    double value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data() + start, end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return {};
    return negative ? -value : value;
}

namespace {
double Report_Not_A_Number(bool* is_number) {
    Msg_Box(Not_A_Number_Message, Msg_Buttons::OK, Msg_Icon::Critical);
    if (is_number) *is_number = false;
    return 0;
}
}  // namespace

double Check_Number(std::string_view text, bool* is_number) {
    std::optional<double> value = Typed_Number(text);
    if (!value) return Report_Not_A_Number(is_number);
    if (is_number) *is_number = true;
    return *value;
}

int Check_Integer(std::string_view text, bool* is_number) {
    std::optional<double> value = Typed_Number(text);
    if (!value) return Report_Not_A_Number(is_number);
    double rounded = std::nearbyint(*value);  // halves to even
    if (rounded < -32768 || rounded > 32767) return Report_Not_A_Number(is_number);
    if (is_number) *is_number = true;
    return static_cast<int>(rounded);
}

std::string Decimal_Point_Text(std::string_view text) {
    std::string s(text);
    if (s.empty() || s == "," || s == ".") return s;
    if (number_text.Decimal_Comma) {
        auto comma = s.find(',');
        if (comma != std::string::npos) s[comma] = '.';
    }
    return s;
}

std::string Number_Text(double value) {
    std::string s = std::to_string(value);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Number_Text(double value, int decimals) {
    if (decimals < -5 || decimals > 10) return "";
    std::array<char, 400> buffer;  // room for the largest double in fixed notation
    auto [end, ec] = decimals < 0
        ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, -decimals)
        : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "";
    std::string s(buffer.data(), end);
    // A value that rounds to nought is shown without a sign.
    std::string_view mantissa = std::string_view(s).substr(0, s.find_first_of("eE"));
    if (s[0] == '-' && mantissa.find_first_of("123456789") == std::string_view::npos) s.erase(0, 1);
    if (number_text.Decimal_Comma) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

std::string Format_Number(double value, int width, int decimals) {
    std::string s = Number_Text(value, decimals);
    // A negative value keeps its sign, even where its digits round to nought.
    if (value < 0 && !s.empty() && s[0] != '-') s.insert(0, 1, '-');
    if (static_cast<int>(s.size()) > width) return "*";
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

std::string Significant_Text(double value, int digits) {
    digits = std::clamp(digits, 1, 10);
    double size = std::abs(value);
    if (!(size >= 1e-3 && size < 1e6)) return size == 0 ? "0" : Number_Text(value, -(digits - 1));
    int decimals = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(size))));
    std::string s = Number_Text(value, decimals);
    if (decimals > 0) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.' || s.back() == ',') s.pop_back();
    }
    return s;
}

std::string Unpadded_Number(double value, int width, int decimals) {
    std::string s = Format_Number(value, width, decimals);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
