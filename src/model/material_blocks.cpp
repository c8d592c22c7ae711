#include "model/material_blocks.h"

#include "model/thermal_laws.h"

namespace {
[[noreturn]] void Fail(const std::string& text) { throw Database_Format_Error(text); }

void Read_Table(Database_Lines& file, Property_Function& f) {
    if (file.Line_Number_Count != 1) Fail("Error 12");
    int n = To_Count(file.Number(1));
    if (n < 2) Fail("Error 11");
    f.Num_Points = n;
    f.X_Values.Reset(n);
    f.Y_Values.Reset(n);
    for (int j = 1; j <= n; ++j) {
        file.Read_Data_Line(Line_Check::Own);
        if (file.Line_Number_Count != 2) Fail("Error 13");
        f.X_Values[j] = To_Single(file.Number(1));
        f.Y_Values[j] = To_Single(file.Number(2));
        if (j >= 2 && f.X_Values[j] <= f.X_Values[j - 1]) Fail("Error 14");
    }
}
}  // namespace

void Read_Property_Function(Database_Lines& file, Property_Function& f, bool has_c_method, float c_value) {
    f.Is_Constant = f.Maturity_Based = f.Temperature_Based = false;
    file.Read_Data_Line(Line_Check::Own);
    if (file.Keyword_Is("CONS")) {
        if (file.Line_Number_Count != 1) Fail("Error 10");
        f.Num_Points = 0;
        f.Y_Values.Reset(1);
        f.Y_Values[1] = To_Single(file.Number(1));
        f.Is_Constant = true;
        return;
    }
    if (file.Keyword_Is("MATU")) {
        f.Maturity_Based = true;
    } else if (file.Keyword_Is("TEMP")) {
        f.Temperature_Based = true;
    } else {
        Fail("Error 15");
    }
    Read_Table(file, f);
    if (f.Maturity_Based && has_c_method) {
        // The arguments are hours at 20 °C: make them C-maturities.
        if (!(c_value > 0) || c_value == 1) throw Database_Corrupted("C-method with C of 1 or less than 0");
        double factor = C_Maturity_Rate(c_value, 20);
        for (int j = 1; j <= f.Num_Points; ++j) f.X_Values[j] = To_Single(f.X_Values[j] * factor);
    }
}

namespace {
void Read_Softening_Table(Database_Lines& file, Crack_Model& c) {
    int count = file.Line_Number_Count;
    if (count < 3) Fail("Error ISOM first line (3 numbers needed)");
    int n = To_Count(file.Number(1));
    if (n < 2 || n > 21) Fail("Error ISOM first line (No points out of range.");
    c.Alfa = file.Number(2);
    c.Lch = file.Number(3);
    c.Variation_Ft = file.Number(4);
    c.Lvol_Option = To_Count(file.Number(5));
    c.Lvol = file.Number(6) > 0 ? file.Number(6) : 1000;
    c.Variation_Lvol = file.Number(7);
    c.Alfa_Vol = file.Number(8);
    c.Softening = true;
    c.Has_Variation = count > 3 && (c.Variation_Ft > 0 || c.Variation_Lvol > 0);
    if (!c.Has_Variation) c.Variation_Ft = c.Variation_Lvol = 0;
    c.Num_Points = n;
    c.Crack_Widths.Reset(n);
    c.Stress_Factors.Reset(n);
    for (int j = 1; j <= n; ++j) {
        file.Read_Data_Line(Line_Check::Own);
        if (file.Line_Number_Count != 2) Fail("Error ISOM (at least 2 numbers needed for a point).");
        c.Crack_Widths[j] = file.Number(1);
        c.Stress_Factors[j] = file.Number(2);
    }
    for (int j = 2; j <= n; ++j)
        if (c.Crack_Widths[j] <= c.Crack_Widths[j - 1]) Fail("Error ISOM (WW of points should always increase).");
}

void Read_Softening_Curve(Database_Lines& file, Crack_Model& c) {
    int count = file.Line_Number_Count;
    if (count < 3) Fail("Error max3");
    c.S1_Factor = file.Number(1);
    c.W1 = file.Number(2);
    c.W2 = file.Number(3);
    c.Softening = true;
    c.Alfa = count > 3 ? file.Number(4) : 0;
    c.Lch = count > 4 ? file.Number(5) : 0;
    c.Has_Variation = count > 5;
    c.Variation_Ft = count > 5 ? file.Number(6) : 0;
    c.Lvol_Option = To_Count(file.Number(7));
    c.Num_Points = 0;
}

void Read_Damage(Database_Lines& file, Crack_Model& c) {
    int count = file.Line_Number_Count;
    if (count < 5 || count > 8) Fail("Error max6");
    c.EPFL = true;
    c.Ct = file.Number(1);
    c.Acr = file.Number(2);
    c.Bcr = file.Number(3);
    c.EPFL_W1 = file.Number(4);
    c.EPFL_W2 = file.Number(5);
    c.Aft = file.Number(6);
    c.Beta = file.Number(7);
    c.Ccr = file.Number(8) > 0 ? file.Number(8) : 1;
}
}  // namespace

void Read_Crack_Model(Database_Lines& file, Crack_Model& c) {
    file.Read_Data_Line();
    c.EPFL = c.Softening = false;
    if (file.Keyword_Is("ISOM")) {
        Read_Softening_Table(file, c);
    } else if (file.Keyword_Is("ISOT")) {
        Read_Softening_Curve(file, c);
    } else if (file.Keyword_Is("EPFL")) {
        Read_Damage(file, c);
    }
    // "NO S" and any other line: no crack model.
}
