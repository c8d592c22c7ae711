#pragma once
// The lines of a material database, one at a time: a keyword (the first four
// characters after leading blanks, upper-cased), up to 40 numbers and the
// line as written. A format error ends the program; any other damage makes
// the whole database unusable.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/host.h"

/// A line that breaks the layout: its message is shown and the program ends.
struct Database_Format_Error : std::runtime_error {
    Database_Format_Error(const std::string& text, Msg_Icon icon = Msg_Icon::Critical)
        : std::runtime_error(text), Icon(icon) {}
    Msg_Icon Icon;
};

/// Damage that no format check names: the database cannot be used.
struct Database_Corrupted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a line's position makes of a missing line past the end of the file.
enum class Line_Check {
    None,             // taken as it stands: a missing one means the file was cut
    Own,              // the caller checks it, and a blank line fails that check
    Final_Separator,  // the very last line, which may be missing
};

/// The value of one number text; ok is false when it is not a number.
double Text_To_Number(std::string_view text, bool& ok);

class Database_Lines {
public:
    static constexpr int Max_Numbers = 40;

    explicit Database_Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    /// Reads the next line into the variables below.
    void Read_Data_Line(Line_Check check = Line_Check::None);

    std::string Line_Keyword = "    ";
    int Line_Number_Count = 0;  // 41 when a line held more than 40
    std::string Line_Text;
    int Line_Counter = 0;

    /// Number k of the line (from 1); 0 beyond the count.
    double Number(int k) const { return numbers_.at(static_cast<std::size_t>(k)); }
    bool Keyword_Is(std::string_view word) const { return Line_Keyword == word; }

    /// Lines not yet read.
    std::size_t Lines_Left() const { return lines_.size() - next_; }

private:
    void Split_Numbers(std::string_view upper);

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::array<double, Max_Numbers + 1> numbers_{};
    bool end_reported_ = false;
};

/// A value for a single-precision field; one beyond its range makes the database unusable.
float To_Single(double value);
/// A count as the files store it: rounded, halves to even, within 2 bytes.
int To_Count(double value);
