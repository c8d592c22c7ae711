#include "materials/material_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/number_text.h"
#include "base/rounding.h"
#include "model/settings.h"
#include "model/units.h"
#include "model/thermal_laws.h"

void Creep_Grid::Set(int row, int col, std::string text) {
    if (row < 0 || row >= Rows || col < 0 || col >= Cols) throw std::out_of_range("Creep_Grid: no such cell");
    if (static_cast<int>(Cells.size()) != Rows) Cells.resize(Rows);
    for (auto& r : Cells) r.resize(Cols);
    Cells[row][col] = std::move(text);
}

const std::string& Creep_Grid::At(int row, int col) const {
    static const std::string empty;
    if (row < 0 || row >= static_cast<int>(Cells.size()) || col < 0 || col >= static_cast<int>(Cells[row].size()))
        return empty;
    return Cells[row][col];
}

void Range_From_Points(Property_Plot& plot) {
    if (plot.X.empty()) return;
    plot.X_Min = plot.X_Max = plot.X[0];
    plot.Y_Min = plot.Y_Max = plot.Y[0];
    for (std::size_t i = 1; i < plot.X.size(); ++i) {
        plot.X_Min = std::min(plot.X_Min, plot.X[i]);
        plot.X_Max = std::max(plot.X_Max, plot.X[i]);
        plot.Y_Min = std::min(plot.Y_Min, plot.Y[i]);
        plot.Y_Max = std::max(plot.Y_Max, plot.Y[i]);
    }
}

void Write_Lines(Material_View& view, std::string line1, std::string line2) {
    view.Shown = Shown_Picture::Text;
    view.Lines.clear();
    view.Lines.push_back(Text_Line(std::move(line1)));
    view.Lines.push_back(Text_Line(std::move(line2)));
}

void Use_Input(Material_View& view, int box, std::string caption, std::string text, Color color) {
    Input_Box& b = view.Inputs.at(box);
    b.Used = true;
    b.Caption = std::move(caption);
    b.Text = std::move(text);
    b.Text_Color = color;
    b.Caption_Shown = true;
    b.Enabled = true;
}

namespace {
// The plot picture and its margins [twips], by which a point's place is judged.
constexpr double Picture_Width = 6615, Picture_Height = 4455;
constexpr double Margin_Left = 1000, Margin_Right = 500, Margin_Top = 500, Margin_Bottom = 500;
constexpr double Farthest = 1e7;

void Require_Finite(double x) {
    if (!std::isfinite(x)) throw std::domain_error("The view has no number to draw");
}
}  // namespace

void Finish_Curve(Material_View& view, Property_Plot plot) {
    if (plot.X.size() != plot.Y.size() || plot.X.empty()) throw std::logic_error("A curve without points");
    if (!(plot.X_Min < plot.X_Max)) plot.X_Min = plot.X_Max - 1;
    if (!(plot.Y_Min < plot.Y_Max)) plot.Y_Min = plot.Y_Max - 1;
    for (double end : {plot.X_Min, plot.X_Max, plot.Y_Min, plot.Y_Max}) Require_Finite(end);
    double x_scale = (Picture_Width - Margin_Left - Margin_Right) / (plot.X_Max - plot.X_Min);
    double y_scale = (Picture_Height - Margin_Top - Margin_Bottom) / (plot.Y_Max - plot.Y_Min);
    Require_Finite(x_scale);
    Require_Finite(y_scale);
    // Where each point would stand in the picture; the first rise on the screen is the downward turn.
    double previous_py = 0;
    plot.Downward_Turn.reset();
    for (std::size_t k = 0; k < plot.X.size(); ++k) {
        Require_Finite(plot.X[k]);
        Require_Finite(plot.Y[k]);
        double px = (plot.X[k] - plot.X_Min) * x_scale + Margin_Left;
        double py = Picture_Height - Margin_Bottom - (plot.Y[k] - plot.Y_Min) * y_scale;
        if (!(std::fabs(px) <= Farthest && std::fabs(py) <= Farthest))
            throw std::domain_error("A point of the view lies far outside the picture");
        py = Round_Half_Even(py);
        if (k > 0 && !plot.Downward_Turn && py > previous_py)
            plot.Downward_Turn = std::array<double, 2>{plot.X[k - 1], plot.Y[k - 1]};
        previous_py = py;
    }
    view.Plot = std::move(plot);
    view.Shown = Shown_Picture::Curve;
}

bool SI_Shown() { return settings.SI_Units; }
double Shown(int category, double value) { return To_Display(category, value); }
std::string FN(double value, int width, int decimals) { return Format_Number(value, width, decimals); }

double C_Rate_20(double c_value) { return C_Maturity_Rate(c_value, 20); }
