#pragma once
// The notation of sequential text files: one value per line, or several on a
// line separated by commas; strings in double quotes, flags #TRUE# / #FALSE#,
// numbers in invariant notation with a point. Lines end in CR LF when written;
// the reader takes values in order, and a caller that knows the layout checks
// where the lines end.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// A value that cannot be written or read in its field, or a file that ends early.
struct Data_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Sequential_Writer {
public:
    void String(std::string_view text);
    void Flag(bool value);
    /// A 2-byte integer field.
    void Int(int value);
    /// A 4-byte integer field.
    void Long(std::int64_t value);
    /// 7 significant digits.
    void Single(float value);
    /// 15 significant digits.
    void Double(double value);

    /// Ends the current line. Values written before it on the same line are
    /// separated by commas.
    void End_Line();

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }

private:
    void Begin_Value();
    std::string text_;
    bool line_open_ = false;
};

class Sequential_Reader {
public:
    explicit Sequential_Reader(std::string_view text) : text_(text) {}

    std::string String();
    bool Flag();
    int Int();
    std::int32_t Long();
    float Single();
    double Double();

    /// At most this many values can still follow: every value takes at least
    /// one character and one separator.
    std::size_t Values_Left_At_Most() const { return (text_.size() - pos_ + 1) / 2; }
    /// Nothing but blanks and line ends follows.
    bool At_End() const;
    /// The line where something other than those follows; 0 when nothing does.
    int Line_Of_Rest() const;
    /// The number of the line being read, from 1.
    int Line() const { return line_; }
    /// The line of the last value taken.
    int Value_Line() const { return value_line_; }
    /// That line as the file has it, in quotes, cut when long.
    std::string Value_Line_Text() const;

    /// For a reader that knows the layout: the last value ended its line (or
    /// the file). A comma there is most often a decimal comma, which would
    /// shift every later value.
    void Expect_Line_End() const;
    /// The last value was followed by another on its line.
    void Expect_More_On_Line() const;

private:
    std::string_view Token();
    double Number();
    void Skip_Blanks();
    void End_Of_Value();
    [[noreturn]] void Fail(const std::string& what) const;
    // The line of the last value taken, which its separator may have left.
    [[noreturn]] void Fail_Value(const std::string& what) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int value_line_ = 1;
    std::size_t value_start_ = 0;
    char separator_ = 0;  // what ended the last value: ',', '\n', or 0 at the file's end
};

/// A number in the file's notation: 15 or 7 significant digits, exponent as in 1E-08.
std::string File_Number_Text(double value, int digits);
/// A number of the file's notation, the whole text; false when it is none or not finite.
bool Parse_File_Number(std::string_view text, double& value);

/// The first line (from 1) of a file of numbers between blanks that writes a
/// number with a decimal comma, such as "0,5 20,3"; 0 when there is none. A
/// comma alone between two numbers ("0,20") stays a separator.
int Decimal_Comma_Line(std::string_view text);
