#pragma once
// What the material viewer shows of one material: a curve, two text lines or a
// sheet, with the parameter labels, the formula and the two input boxes beside
// it. Every view is computed here from the engine's own laws; the window only
// draws the answer.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/color.h"

/// The viewer's typed values, S.I., shared by all views and materials.
struct Viewer_Inputs {
    double Start_Temperature = 20;          // [°C]
    double Moisture_Potential = 1;          // also the degree of hydration of the isotherm
    double Evaporable_Water = 130;          // [kg/m3], for the adiabatic capacity
    double Creep_Stress = 2;                // [MPa]
    double Maxwell_Loading_Maturity = 672;  // [h]
    double Burger_Loading_Maturity = 672;   // [h]
};

/// The current tab of each strip, by its fixed index.
struct Viewer_Tabs {
    int Class = 3;         // 0 "Thermal", 1 "Hygral", 2 "Maturity", 3 "Mechanical", 4 "General"
    int Thermal = 2;       // "Capacity", "Conductivity", "Source", "Adiabatical Evolution"
    int Hygral = 0;        // "Desorption isotherm", "Diffusion", "Saturated flow"
    int Maturity = 0;      // "Arrhenius", "C-method"
    int Mechanical = 1;    // "Dilation", "Elastic", "Viscoelastic", "Poisson ratio", "Strength"
    int Dilation = 0;      // "Thermal", "Autogeneous", "Hygral"
    int Elastic = 2;       // "E-modulus", "Softening", "EPFL model"
    int Strength = 1;      // "Tensile", "Compressive"
    int Viscoelastic = 3;  // "Maxwell chain model", "Burger's model", "Softening", "EPFL model"
};

/// A curve with its titles and ranges; points from index 0.
struct Property_Plot {
    std::string Y_Title, X_Title;
    double X_Min = 0, X_Max = 0, Y_Min = 0, Y_Max = 0;
    std::vector<double> X, Y;
    // Where the curve first falls (the start of that segment), when it does.
    std::optional<std::array<double, 2>> Downward_Turn;
};

/// A straight mark drawn over a curve, in its world units.
struct Plot_Guide {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Width = 1;  // [pixels]
    bool Dotted = false;
};

/// One line of a sheet: a text, or three parts tabbed to columns a and b
/// (counted from 1 in average characters).
struct Sheet_Line {
    std::string Part1, Part2, Part3;
    int Column_A = 0, Column_B = 0;  // 0: a line of one text
};

inline Sheet_Line Text_Line(std::string text) { return {std::move(text), {}, {}, 0, 0}; }

struct Input_Box {
    bool Used = false;          // the view set it: caption, text and colour below
    std::string Caption;
    std::string Text;
    Color Text_Color = 0;
    bool Caption_Shown = false;
    bool Enabled = false;
};

/// The creep parameter grid: cells by (row, column), two header rows; sizes in twips.
struct Creep_Grid {
    std::string Caption;
    int Rows = 0, Cols = 0;
    std::vector<std::vector<std::string>> Cells;
    int Column_Width = 800;
    int Window_Width = 0, Window_Height = 0;
    int Grid_Width = 0, Grid_Height = 0;

    void Set(int row, int col, std::string text);
    const std::string& At(int row, int col) const;
};

enum class Shown_Picture { None, Curve, Text };
enum class Input_Mode { Plain, Maxwell, Burger };

struct Material_View {
    Shown_Picture Shown = Shown_Picture::None;
    Property_Plot Plot;
    std::vector<Plot_Guide> Guides;
    std::vector<Sheet_Line> Lines;  // the text picture's lines
    int Text_Height = 495;          // of the text picture [twips]

    bool Parameters_Shown = false;  // "Model Parameters:"
    std::array<std::string, 6> Parameters;
    std::optional<std::string> Formula;  // the label inside the plot
    bool Inputs_Shown = false;           // "Variables:"
    bool Variables_Title_Shown = true;
    std::array<Input_Box, 2> Inputs;
    Input_Mode Mode = Input_Mode::Plain;
    std::optional<Creep_Grid> Grid;
};

/// Sets a plot's ranges from its points, as the table views do.
void Range_From_Points(Property_Plot& plot);
/// Shows two text lines.
void Write_Lines(Material_View& view, std::string line1, std::string line2);
/// Fills an input box as a view does: caption, text, colour; shown and enabled.
void Use_Input(Material_View& view, int box, std::string caption, std::string text, Color color);

/// The plot guards: an empty range widens one unit below its upper end; then
/// every range end, point and scale must be finite and every point within
/// 1e7 twips of the plot picture, or the view fails (throws) before it shows.
void Finish_Curve(Material_View& view, Property_Plot plot);

/// Shown values follow the unit system in force.
bool SI_Shown();
/// An S.I. value as shown, converted by its unit category in imperial display.
double Shown(int category, double value);
/// Format_Number, for the views' texts.
std::string FN(double value, int width, int decimals);

/// The C-maturity that the C-method gains per hour at 20 °C.
double C_Rate_20(double c_value);
