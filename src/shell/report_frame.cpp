#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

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

/// Characters, not bytes: a name may hold letters beyond ASCII.
int Printed_Width(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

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

void Report_Writer::End_Table() {
    // The header and unit lines, an empty line, then the records.
    const std::size_t data = table_start_ + 3;
    // Per column, how far it must start right of the values before it, at
    // their own start; each column moves at least as far as the one before.
    struct Before {
        int Column, Width;
    };
    std::map<int, std::vector<Before>> needs;
    for (std::size_t l = data; l < document_.size(); ++l) {
        const std::vector<Print_Item>& items = document_[l].Items;
        if (!items.empty()) needs.try_emplace(items[0].Column);
        for (std::size_t i = 1; i < items.size(); ++i) {
            const Print_Item& previous = items[i - 1];
            const Print_Item& item = items[i];
            if (item.Column <= previous.Column) continue;  // goes on the next line by intent
            // A text next to a value without its own blank keeps one between them.
            bool touching = !previous.Text.empty() && previous.Text.back() != ' ' &&
                            (item.Text.empty() || item.Text.front() != ' ');
            needs[item.Column].push_back({previous.Column, Printed_Width(previous.Text) + touching});
        }
    }
    std::map<int, int> shift;
    int least = 0;
    for (const auto& [column, befores] : needs) {
        for (const Before& b : befores) least = std::max(least, b.Column + shift[b.Column] + b.Width - column);
        shift[column] = least;
    }
    auto moved = [&](int column) {
        auto after = shift.upper_bound(column);
        return after == shift.begin() ? column : column + std::prev(after)->second;
    };
    // A head moves with the column it stands over.
    for (std::size_t l = table_start_; l < document_.size(); ++l)
        for (Print_Item& item : document_[l].Items) item.Column = moved(item.Column);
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
