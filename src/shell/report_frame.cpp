#include <algorithm>
#include <charconv>
#include <cmath>

#include "shell/report.h"

namespace {
/// Rounded to that many significant digits, trailing noughts dropped.
template <class T>
std::string Significant(T value, int digits, char decimal_sign) {
    if (value == 0) return "0";  // also for -0
    char buffer[48];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
        if (c == '.') c = decimal_sign;
    }
    std::size_t digit = text[0] == '-' ? 1 : 0;
    if (text.size() > digit + 1 && text[digit] == '0' && text[digit + 1] == decimal_sign) text.erase(digit, 1);
    return text;
}

std::string Signed(std::string digits) { return (digits[0] == '-' ? "" : " ") + digits + " "; }

bool Any_Active(const List<Border_Record>& borders, int count, int Border_Record::*active) {
    for (int i = 1; i <= std::min(count, borders.Count()); ++i)
        if (borders[i].*active != 0) return true;  // a stored -1 is on too
    return false;
}
}  // namespace

std::string Report_Number(int value, char) { return Signed(std::to_string(value)); }
std::string Report_Number(float value, char decimal_sign) { return Signed(Significant(value, 7, decimal_sign)); }
std::string Report_Number(double value, char decimal_sign) { return Signed(Significant(value, 15, decimal_sign)); }

Report_Writer& Report_Writer::Text(int column, std::string text) {
    line_.Items.push_back({column, std::move(text)});
    return *this;
}

void Report_Writer::End_Line() {
    line_.Font = font_;
    document_.push_back(std::move(line_));
    line_ = {};
}

void Report_Writer::Title(const std::string& title) {
    Text(Report_Left_Column, title).End_Line();
    Empty_Line();
}

void Report_Writer::Heads(std::initializer_list<Head> heads) {
    for (const Head& head : heads)
        if (*head.Name) Text(head.Column, head.Name);
    End_Line();
    for (const Head& head : heads)
        if (*head.Unit) Text(head.Column, head.Unit);
    End_Line();
    Empty_Line();
}

Print_Selection Printable_Groups(const Project_State& p) {
    return {
        p.Num_Macros > 0,
        p.Num_Design_Interfaces > 0,
        p.Num_Design_Rebars > 0,
        p.Num_Circuits > 0,
        Any_Active(p.Borders, p.Num_Borders, &Border_Record::Thermal_Active) || p.Num_Point_T > 0 ||
            p.Num_Line_T > 0 || p.Num_Area_T > 0,
        Any_Active(p.Borders, p.Num_Borders, &Border_Record::Hygral_Active),
        p.Num_Point_Supports > 0 || p.Num_Line_Supports > 0 || p.Num_Point_Loads > 0 || p.Num_Line_Loads > 0,
        p.Num_Nodes > 0,
        p.Num_Elements > 0,
        p.Num_Periods > 0,
    };
}

Print_Document Input_Report(const Project_State& p, const Print_Selection& selection, const Report_Stamp& stamp) {
    Report_Writer out(stamp.Decimal_Sign);
    out.Set_Font(Title_Font);
    std::string title = stamp.Program_Title + " Input specification";
    if (!p.Project_File.empty()) title += " of " + p.Project_File;
    out.Text(Report_Left_Column, title + " " + stamp.Date + " " + stamp.Time).End_Line();
    out.Empty_Line();
    out.Set_Font(Body_Font);

    using Section = void (*)(const Project_State&, Report_Writer&);
    constexpr Section before_functions[] = {Macro_Section,   Interface_Section, Rebar_Section,     Circuit_Section,
                                            Thermal_Section, Hygral_Section,    Mechanical_Section};
    for (int group = Print_Macros; group <= Print_Mechanical; ++group)
        if (selection[group]) before_functions[group](p, out);
    if (selection[Print_Circuits] || selection[Print_Thermal] || selection[Print_Hygral] ||
        selection[Print_Mechanical])
        Function_Section(p, out);
    if (selection[Print_Nodes]) Node_Section(p, out);
    if (selection[Print_Elements]) Element_Section(p, out);
    if (selection[Print_Periods]) Period_Section(p, out);
    return out.Take();
}
