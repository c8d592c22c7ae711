#pragma once
// Materials for the viewer's views: the shared case's database, the default
// database, and small records with one law each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "materials/material_views.h"
#include "materials/view_selection.h"
#include "model/database_reader.h"
#include "model/numbered.h"
#include "model/settings.h"

inline List<Material_Record> Database_File(const std::string& path) {
    Database_Contents contents = Read_Database_Lines(Read_Text_Lines(path));
    return contents.Materials;
}
inline List<Material_Record> Shared_Case() { return Database_File(TEST_DATA_DIR "/wall_on_slab.txt"); }
inline List<Material_Record> Default_Database() { return Database_File(SOURCE_DIR "/data/program/QIMdefault.txt"); }

inline Property_Function Constant(double value) {
    Property_Function f;
    f.Is_Constant = true;
    f.Y_Values.Add(static_cast<float>(value));
    return f;
}

inline Property_Function Law_Table(bool over_maturity, std::vector<double> x, std::vector<double> y) {
    Property_Function f;
    f.Maturity_Based = over_maturity;
    f.Temperature_Based = !over_maturity;
    f.Num_Points = static_cast<int>(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        f.X_Values.Add(static_cast<float>(x[i]));
        f.Y_Values.Add(static_cast<float>(y[i]));
    }
    return f;
}

/// The view's curve read at x, between its points.
inline double Curve_At(const Property_Plot& plot, double x) {
    for (std::size_t i = 1; i < plot.X.size(); ++i)
        if (x <= plot.X[i] && plot.X[i] > plot.X[i - 1])
            return plot.Y[i - 1] + (plot.Y[i] - plot.Y[i - 1]) * (x - plot.X[i - 1]) / (plot.X[i] - plot.X[i - 1]);
    return plot.Y.back();
}

class Viewer_Test : public ::testing::Test {
protected:
    Viewer_Inputs inputs;
    void SetUp() override { settings = Settings_State{}; }
    void TearDown() override { settings = Settings_State{}; }
    static void Imperial(bool on) { settings.SI_Units = !on; }
};
