#pragma once
// The printed input report: the stored S.I. values of a project as lines of
// items in fixed columns, under one title line. Nothing here knows a printer;
// the printer's own metrics lay the lines into pages.

#include <array>
#include <string>

#include "base/host.h"
#include "model/project.h"

/// The ten groups of the print selection, in the order of its check boxes.
enum Print_Group {
    Print_Macros, Print_Interfaces, Print_Rebars, Print_Circuits, Print_Thermal,
    Print_Hygral, Print_Mechanical, Print_Nodes, Print_Elements, Print_Periods,
};
constexpr int Num_Print_Groups = 10;
using Print_Selection = std::array<bool, Num_Print_Groups>;

/// The groups that hold something to print; the selection offers only these.
Print_Selection Printable_Groups(const Project_State& p);

inline const Print_Font Title_Font{"Arial", 10, true, false};
inline const Print_Font Body_Font{"Courier New", 8, false, true};

/// The column of every section title, and the base of every column table.
constexpr int Report_Left_Column = 7;

/// What the title line says besides the project.
struct Report_Stamp {
    std::string Program_Title;
    std::string Date;   // weekday and day-month-year
    std::string Time;   // hour of the 24-hour clock and minutes
    char Decimal_Sign = '.';
};

/// The whole report for the groups selected.
Print_Document Input_Report(const Project_State& p, const Print_Selection& selection, const Report_Stamp& stamp);

/// A value in the report's plain form: a blank or minus sign before it and a
/// blank after it; 7 significant digits for a single, 15 for a double, an
/// exponent where those do not reach, and no nought before the decimal sign.
std::string Report_Number(int value, char decimal_sign = '.');
std::string Report_Number(float value, char decimal_sign = '.');
std::string Report_Number(double value, char decimal_sign = '.');

/// Builds the report's lines one item at a time, in the body font unless told.
class Report_Writer {
public:
    explicit Report_Writer(char decimal_sign = '.') : decimal_sign_(decimal_sign) {}

    void Set_Font(const Print_Font& font) { font_ = font; }
    Report_Writer& Text(int column, std::string text);
    Report_Writer& Number(int column, int value) { return Text(column, Report_Number(value, decimal_sign_)); }
    Report_Writer& Number(int column, float value) { return Text(column, Report_Number(value, decimal_sign_)); }
    Report_Writer& Number(int column, double value) { return Text(column, Report_Number(value, decimal_sign_)); }
    /// Ends the line being built; without items it is an empty line.
    void End_Line();
    void Empty_Line() { End_Line(); }

    /// The section title at the left column, then an empty line.
    void Title(const std::string& title);
    /// A column's header, its unit and where both start.
    struct Head {
        int Column;
        const char* Name;
        const char* Unit;
    };
    /// The header line and the unit line, then an empty line.
    void Heads(std::initializer_list<Head> heads);

    Print_Document Take() { return std::move(document_); }

private:
    char decimal_sign_;
    Print_Font font_ = Body_Font;
    Print_Line line_;
    Print_Document document_;
};

// The sections, each with its title, heads and rows and the empty line after them.
void Macro_Section(const Project_State& p, Report_Writer& out);
void Interface_Section(const Project_State& p, Report_Writer& out);
void Rebar_Section(const Project_State& p, Report_Writer& out);
void Circuit_Section(const Project_State& p, Report_Writer& out);
void Thermal_Section(const Project_State& p, Report_Writer& out);
void Hygral_Section(const Project_State& p, Report_Writer& out);
void Mechanical_Section(const Project_State& p, Report_Writer& out);
void Function_Section(const Project_State& p, Report_Writer& out);
void Node_Section(const Project_State& p, Report_Writer& out);
void Element_Section(const Project_State& p, Report_Writer& out);
void Period_Section(const Project_State& p, Report_Writer& out);
