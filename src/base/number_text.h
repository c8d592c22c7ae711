#pragma once
// The numbers that the user types and sees. Either decimal sign may be typed,
// whatever the locale; shown numbers carry the locale's sign. No C locale is
// used for the conversions themselves.

#include <optional>
#include <string>
#include <string_view>

struct Number_Text_Settings {
    bool Decimal_Comma = false;  // the locale writes a decimal comma
};
inline Number_Text_Settings number_text;

/// Decimal_Comma from the locale in force; the windows set the user's locale first.
void Set_Decimal_Sign();
void Set_Decimal_Sign(char locale_sign);

/// The number in typed text, or nothing when it is no number. An empty text and
/// a lone "," or "." mean 0. Surrounding blanks, a sign and an exponent are allowed.
std::optional<double> Typed_Number(std::string_view text);

inline constexpr const char* Not_A_Number_Message = "Fout gekonstateerd in opgegeven getal";

/// The number in typed text; a text that is no number shows the message and gives 0.
/// is_number, when given, tells the caller which it was.
double Check_Number(std::string_view text, bool* is_number = nullptr);
/// As Check_Number, rounded to a 2-byte whole number (halves to even); a value
/// beyond that range is no number either.
int Check_Integer(std::string_view text, bool* is_number = nullptr);

/// Shown number text with its decimal comma turned into a point, for files.
std::string Decimal_Point_Text(std::string_view text);

/// The number with that many decimals (negative: scientific, as 1.23e+03), in
/// the locale's decimal sign, unpadded; empty for decimals outside -5 to 10.
std::string Number_Text(double value, int decimals);
/// The number with six decimals at most and no trailing noughts, for a message: 2.5, 48.
std::string Number_Text(double value);
/// Number_Text right-aligned in width characters, a negative value always with
/// its "-"; "*" when it does not fit.
std::string Format_Number(double value, int width, int decimals);
/// The number to that many significant digits for a sentence: plain from a
/// thousandth to a million, without trailing noughts, else in exponent form.
std::string Significant_Text(double value, int digits = 3);
/// Format_Number without its padding, for a label that sits on its own.
std::string Unpadded_Number(double value, int width, int decimals);
