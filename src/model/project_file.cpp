#include "model/project_file.h"

#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

#include "base/text_file.h"

namespace {

// ------------------------------------------------------------- the archives

/// A 4-byte integer field; a plain int is a 2-byte one.
struct Long_Field {
    int& Value;
};
Long_Field Long(int& value) { return {value}; }

void Check_Count(int n, int limit) {
    if (n < 0 || n > limit)
        throw Data_Error("count " + std::to_string(n) + " outside 0 to " + std::to_string(limit));
}

class Writer {
public:
    static constexpr bool Reading = false;
    const int Version = Project_File_Version;

    /// Each value on a line of its own.
    template <class... T>
    void operator()(T&&... values) {
        ((Put(values), out.End_Line()), ...);
    }
    /// The values on one line.
    template <class... T>
    void Line(T&&... values) {
        (Put(values), ...);
        out.End_Line();
    }
    void Count(int& n, int limit) {
        Check_Count(n, limit);
        (*this)(n);
    }
    void Long_Count(int& n, int limit) {
        Check_Count(n, limit);
        (*this)(Long(n));
    }
    /// The list must hold the n items its count promises.
    template <class T>
    void Size(List<T>& list, int n, int least) {
        if (list.Count() < n) throw Data_Error("a list shorter than its count");
    }
    template <class T>
    void Fill(List<T>& list, int n, int least) {
        Size(list, n, least);
    }

    Sequential_Writer out;

private:
    void Put(bool& v) { out.Flag(v); }
    void Put(int& v) { out.Int(v); }
    void Put(Long_Field f) { out.Long(f.Value); }
    void Put(float& v) { out.Single(v); }
    void Put(double& v) { out.Double(v); }
    void Put(std::string& v) { out.String(v); }
};

class Reader {
public:
    static constexpr bool Reading = true;
    int Version = Project_File_Version;  // the rules applied: 100 to 109

    explicit Reader(std::string_view text) : in(text) {}

    /// Each value on a line of its own, as the writer puts it: a comma after
    /// one would shift every later value.
    template <class... T>
    void operator()(T&&... values) {
        ((Get(values), in.Expect_Line_End()), ...);
    }
    template <class... T>
    void Line(T&&... values) {
        std::size_t left = sizeof...(T);
        ((Get(values), --left > 0 ? in.Expect_More_On_Line() : in.Expect_Line_End()), ...);
    }
    void Count(int& n, int limit) {
        n = in.Int();
        Check_Count_Read(n, limit);
    }
    void Long_Count(int& n, int limit) {
        n = in.Long();
        Check_Count_Read(n, limit);
    }
    /// Makes the list anew for n items of at least `least` values each, when
    /// the rest of the file can hold them. Entry 0 stays: in the design lists
    /// it is the template of a new item.
    template <class T>
    void Size(List<T>& list, int n, int least) {
        Check_Room(n, least);
        list.Resize(0);
        list.Resize(n);
    }
    /// The fixed arrays are filled in place.
    template <class T>
    void Fill(List<T>& list, int n, int least) {
        Check_Room(n, least);
        if (list.Count() < n) list.Resize(n);
    }

    Sequential_Reader in;

private:
    void Check_Count_Read(int n, int limit) {
        in.Expect_Line_End();
        count_line_ = in.Value_Line();
        if (n < 0 || n > limit)
            throw Data_Error("a count outside 0 to " + std::to_string(limit) + " in line " +
                             std::to_string(count_line_) + ": " + in.Value_Line_Text());
    }
    void Check_Room(int n, int least) const {
        if (static_cast<std::size_t>(n) * static_cast<std::size_t>(least) > in.Values_Left_At_Most())
            throw Data_Error("a count in line " + std::to_string(count_line_) +
                             " beyond what the rest of the file can hold");
    }
    int count_line_ = 0;  // of the count that sizes the next list
    void Get(bool& v) { v = in.Flag(); }
    void Get(int& v) { v = in.Int(); }
    void Get(Long_Field f) { f.Value = in.Long(); }
    void Get(float& v) { v = in.Single(); }
    void Get(double& v) { v = in.Double(); }
    void Get(std::string& v) { v = in.String(); }
};

/// Walks every value the writer would write, as it stands in memory, and
/// hands each to Take; the counts too when Take keeps them.
template <class Take>
class Walker {
public:
    static constexpr bool Reading = false;
    const int Version = Project_File_Version;

    template <class... T>
    void operator()(T&&... values) {
        (take.Put(values), ...);
    }
    template <class... T>
    void Line(T&&... values) {
        (take.Put(values), ...);
    }
    void Count(int& n, int) {
        if constexpr (Take::Counts) take.Put(n);
    }
    void Long_Count(int& n, int limit) { Count(n, limit); }
    template <class T>
    void Size(List<T>& list, int n, int) {
        if (list.Count() < n) throw Data_Error("a list shorter than its count");
    }
    template <class T>
    void Fill(List<T>& list, int n, int least) {
        Size(list, n, least);
    }

    Take take;
};

/// The values, so that two projects compare by what their files would hold.
struct Value_Taker {
    static constexpr bool Counts = true;
    std::vector<std::variant<bool, int, float, double, std::string>> Values;

    void Put(bool& v) { Values.emplace_back(v); }
    void Put(int& v) { Values.emplace_back(v); }
    void Put(Long_Field f) { Values.emplace_back(f.Value); }
    void Put(float& v) { Values.emplace_back(v); }
    void Put(double& v) { Values.emplace_back(v); }
    void Put(std::string& v) { Values.emplace_back(v); }
};
using Collector = Walker<Value_Taker>;

/// The address of every number but the counts.
struct Address_Taker {
    static constexpr bool Counts = false;
    std::vector<std::variant<int*, float*, double*>> Numbers;

    void Put(bool&) {}
    void Put(int& v) { Numbers.emplace_back(&v); }
    void Put(Long_Field f) { Numbers.emplace_back(&f.Value); }
    void Put(float& v) { Numbers.emplace_back(&v); }
    void Put(double& v) { Numbers.emplace_back(&v); }
    void Put(std::string&) {}
};
using Addresser = Walker<Address_Taker>;

// ------------------------------------------------------------- the records

template <class File> void Fields(File& file, Quad_Record& q);
template <class File> void Fields(File& file, Macro_Record& m);
template <class File> void Fields(File& file, Time_Function& f);
template <class File> void Fields(File& file, Thermal_Period& p);
template <class File> void Fields(File& file, Hygral_Period& p);
template <class File> void Fields(File& file, Border_Record& b);
template <class File> void Fields(File& file, Circuit_Record& c);
template <class File> void Fields(File& file, Split_Record& s);
template <class File> void Fields(File& file, Element_Record& e);
template <class File> void Fields(File& file, Period_Record& p);
template <class File> void Fields(File& file, Area_T_Record& a);
template <class File> void Fields(File& file, Line_T_Record& l);
template <class File> void Fields(File& file, Point_T_Record& p);
template <class File> void Fields(File& file, Support_Record& s);
template <class File> void Fields(File& file, Load_Record& l);
template <class File> void Fields(File& file, Rebar_Record& r);

/// A list of n records, each of at least `least` values.
template <class File, class T>
void Items(File& file, List<T>& list, int n, int least) {
    file.Size(list, n, least);
    for (int i = 1; i <= n; ++i) Fields(file, list[i]);
}

template <class File>
void Fields(File& file, Quad_Record& q) {
    file(q.Material);
    file.Line(q.Corner[1], q.Corner[2], q.Corner[3], q.Corner[4]);
}

template <class File>
void Fields(File& file, Macro_Record& m) {
    file(m.Material, m.Corner[1], m.Corner[2], m.Corner[3], m.Corner[4]);
    file(m.Dead_Weight_Time, m.Present_From, m.Init_Maturity, m.Init_Moisture_Potential, m.Init_Temperature,
         m.Thickness, m.Present_Until, m.Init_Moisture_Content);
}

template <class File>
void Fields(File& file, Time_Function& f) {
    file(f.Is_Constant, f.Constant, f.Is_Periodic);
    file.Count(f.Num_Sines, Max_Short);
    file(f.Average);
    file.Size(f.Amplitude, f.Num_Sines, 3);
    file.Size(f.Frequency, f.Num_Sines, 0);
    file.Size(f.Phase, f.Num_Sines, 0);
    for (int i = 1; i <= f.Num_Sines; ++i) file(f.Amplitude[i], f.Frequency[i], f.Phase[i]);
    file(f.Is_Table);
    file.Count(f.Num_Points, Max_Short);
    file.Size(f.Times, f.Num_Points, 2);
    file.Size(f.Values, f.Num_Points, 0);
    for (int j = 1; j <= f.Num_Points; ++j) file(f.Times[j], f.Values[j]);
    file(f.Has_Cut_Off, f.Cut_Off);
}

template <class File>
void Fields(File& file, Thermal_Period& p) {
    file(p.Has_Convection, p.Convection, p.Has_Radiation, p.Es, p.Ea, p.Er, p.From, p.Until,
         p.Temperature_Function, p.Radiation_Function);
    if constexpr (File::Reading) {
        if (!p.Has_Convection) p.Convection = 0;
        if (!p.Has_Radiation) p.Es = p.Ea = p.Er = 0;
    }
}

template <class File>
void Fields(File& file, Hygral_Period& p) {
    file(p.From, p.Until, p.Moisture_Function, p.Transfer, p.Pressure_Mode, p.Water_Pressure,
         p.Water_Pressure_Function, p.Water_Level);
}

template <class File>
void Thermal_Part(File& file, Border_Record& b) {
    file(b.Node_1, b.Node_2, b.Thermal_Active, b.Hygral_Active);
    file.Count(b.Num_Thermal_Periods, Max_Short);
    Items(file, b.Thermal_Periods, b.Num_Thermal_Periods, 10);
}

template <class File>
void Fields(File& file, Border_Record& b) {
    Thermal_Part(file, b);
    file.Count(b.Num_Hygral_Periods, Max_Short);
    Items(file, b.Hygral_Periods, b.Num_Hygral_Periods, 8);
}

/// Mesh borders are stored without their hygral periods.
template <class File>
void Mesh_Border_Fields(File& file, Border_Record& b) {
    Thermal_Part(file, b);
    if constexpr (File::Reading) {
        b.Num_Hygral_Periods = 0;
        b.Hygral_Periods.Clear();
    }
}

template <class File>
void Fields(File& file, Circuit_Record& c) {
    file(c.Capacity, c.Diameter, c.Active_Until, c.Flow_Function, c.Inlet_Function, c.Closed, c.Active_From,
         c.Transfer);
    file.Count(c.Num_Pipes, Max_Short);
    int n = c.Num_Pipes;
    file.Size(c.Pipe_Nodes, n, 11);
    file.Size(c.Section_Nodes, n, 0);
    file.Size(c.Distances, n + 1, 0);
    for (int j = 1; j <= n; ++j) {
        file(c.Pipe_Nodes[j], c.Distances[j]);
        for (int r = 1; r <= 9; ++r) file(c.Section_Nodes[j][r]);
    }
    file(c.Distances[n + 1]);
}

template <class File>
void Fields(File& file, Split_Record& s) {
    file(s.Element, s.Side);
    file.Count(s.Divisions, Max_Short);
    file.Size(s.Ratios, s.Divisions, 1);
    for (int k = 1; k <= s.Divisions; ++k) file(s.Ratios[k]);
}

template <class File>
void Fields(File& file, Element_Record& e) {
    file(e.Material, e.Corner[1], e.Corner[2], e.Corner[3], e.Corner[4], e.Macro_No);
    file(e.Dead_Weight_Time, e.Present_From, e.Init_Maturity, e.Init_Moisture_Potential, e.Init_Temperature,
         e.Thickness, e.Present_Until, e.Init_Moisture_Content);
    if (file.Version >= 106) {
        for (int d = 1; d <= 8; ++d) file(Long(e.Dof_Nodes[d]));
    } else if constexpr (File::Reading) {
        for (int k = 1; k <= 4; ++k) {
            e.Dof_Nodes[2 * k - 1] = 2 * e.Corner[k] - 1;
            e.Dof_Nodes[2 * k] = 2 * e.Corner[k];
        }
    }
}

template <class File>
void Fields(File& file, Period_Record& p) {
    file(p.From, p.Until, p.Storage_Interval, p.Time_Increment);
}

template <class File>
void Fields(File& file, Area_T_Record& a) {
    file(a.Present_From, a.Present_Until, a.Temperature_Function, a.X1, a.X2, a.Y1, a.Y2);
}

template <class File>
void Fields(File& file, Line_T_Record& l) {
    file(l.Present_From, l.Present_Until, l.Temperature_Function, l.Node_1, l.Node_2);
}

template <class File>
void Fields(File& file, Point_T_Record& p) {
    file(p.Present_From, p.Present_Until, p.Temperature_Function, p.X, p.Y);
}

template <class File>
void Fields(File& file, Support_Record& s) {
    file(s.Angle, s.Element, s.Present_Until, s.Eta, s.Is_Fixed, s.Has_Displacement_Function,
         s.Displacement_Function, s.Global, s.Node_1, s.Node_2, s.Offset, s.Xi, s.Is_Spring, s.Spring_Function,
         s.Present_From, s.X, s.Y);
}

template <class File>
void Mesh_Support_Fields(File& file, Support_Record& s) {
    Fields(file, s);
    if (file.Version >= 106) {
        for (int d = 1; d <= 4; ++d) file(Long(s.Dofs[d]));
    } else if constexpr (File::Reading) {
        s.Dofs = {0, 2 * s.Node_1 - 1, 2 * s.Node_1, 2 * s.Node_2 - 1, 2 * s.Node_2};
    }
}

template <class File>
void Fields(File& file, Load_Record& l) {
    file(l.Angle, l.Cos_Angle, l.Element, l.Present_Until, l.Eta, l.Factor, l.Value, l.Use_Function,
         l.Load_Function, l.Global, l.Node_1, l.Node_2, l.Spare, l.Level, l.Use_Level, l.Xi, l.Sin_Angle,
         l.Present_From, l.X, l.Y);
}

template <class File>
void Fields(File& file, Rebar_Record& r) {
    file(r.Active, r.Cos, r.Diameter);
    for (int d = 1; d <= 12; ++d) file(Long(r.Dof_List[d]));
    file(Long(r.Dof_Count), r.Tangent_Ratio, r.Lateral_Coefficient, r.Length, r.Material, r.Material_No);
    for (int k = 1; k <= 4; ++k) file(r.Shape_End_1[k], r.Shape_End_2[k]);
    file(r.Sin, r.Present_Until, r.Present_From, r.X[1], r.Y[1], r.X[2], r.Y[2]);
}

// ------------------------------------------------------------- the sections

// Least values of one item, for the counts that size lists.
constexpr int Macro_Values = 13;
constexpr int Function_Values = 9;
constexpr int Border_Values = 6;
constexpr int Circuit_Values = 10;
constexpr int Element_Values = 14;
constexpr int Support_Values = 17;
constexpr int Load_Values = 20;
constexpr int Rebar_Values = 36;
// Extra nodes come from interfaces and bars on the elements.
constexpr int Max_Extra_Nodes = 4 * Max_Elements + 2 * Max_Rebars;

template <class File>
void Drawing_Aids(File& file, View_State& v) {
    file(v.Rect_Grid_On, v.Rect_Grid_Shown, v.Grid_X_Min, v.Grid_X_Max, v.Grid_Y_Min, v.Grid_Y_Max, v.Grid_X_Step,
         v.Grid_Y_Step, v.Polar_Grid_On, v.Polar_Grid_Shown, v.Polar_X_Center, v.Polar_Y_Center,
         v.Polar_Outer_Radius);
    if (file.Version >= 101)
        file(v.Polar_Inner_Radius);
    else if constexpr (File::Reading)
        v.Polar_Inner_Radius = 750;
    file(v.Polar_Start_Angle, v.Polar_End_Angle, v.Polar_Angle_Step, v.Snap_Size, v.Pick_Tolerance, v.Snap_On_Grid,
         v.View_Extra_X, v.View_Extra_Y);
}

template <class File>
void Design(File& file, Project_State& p) {
    file.Long_Count(p.Num_Design_Nodes, Max_Nodes);
    file.Size(p.Design_Node_X, p.Num_Design_Nodes, 2);
    file.Size(p.Design_Node_Y, p.Num_Design_Nodes, 0);
    for (int i = 1; i <= p.Num_Design_Nodes; ++i) file.Line(p.Design_Node_X[i], p.Design_Node_Y[i]);

    file.Count(p.Num_Quad_Items, Max_Short);
    Items(file, p.Quad_Items, p.Num_Quad_Items, 5);
    file.Count(p.Num_Macros, Max_Short);
    Items(file, p.Macros, p.Num_Macros, Macro_Values);

    for (int k = 0; k < Num_Function_Kinds; ++k) {
        auto kind = static_cast<Function_Kind>(k);
        if (kind == Function_Kind::Load && file.Version < 102) continue;
        file.Count(p.Num_Functions(kind), Max_Short);
        Items(file, p.Functions(kind), p.Num_Functions(kind), Function_Values);
    }

    file.Count(p.Num_Borders, Max_Short);
    Items(file, p.Borders, p.Num_Borders, Border_Values);
    file.Count(p.Num_Circuits, Max_Short);
    Items(file, p.Circuits, p.Num_Circuits, Circuit_Values);
}

template <class File>
void Mesh(File& file, Project_State& p, Current_Items& c) {
    file(p.Circuits_Integrated, Long(c.Actual_Macro), Long(c.Actual_Node), c.Actual_Circuit, c.Actual_Border);
    file.Count(p.Split_Count, Max_Short);
    Items(file, p.Split_History, p.Split_Count, 3);

    file.Long_Count(p.Num_Nodes, Max_Nodes);
    file.Size(p.Nodes, p.Num_Nodes, 2);
    for (int i = 1; i <= p.Num_Nodes; ++i) file(p.Nodes[i].X, p.Nodes[i].Y);

    file.Long_Count(p.Num_Elements, Max_Elements);
    file.Fill(p.Elements, p.Num_Elements, Element_Values);
    for (int i = 1; i <= p.Num_Elements; ++i) Fields(file, p.Elements[i]);

    file.Count(p.Num_Mesh_Borders, Max_Short);
    file.Size(p.Mesh_Borders, p.Num_Mesh_Borders, 5);
    for (int i = 1; i <= p.Num_Mesh_Borders; ++i) Mesh_Border_Fields(file, p.Mesh_Borders[i]);
}

template <class File>
void Run_Settings(File& file, Project_State& p) {
    file(p.End_Time);
    file.Count(p.Num_Periods, Max_Short);
    Items(file, p.Periods, p.Num_Periods, 4);

    Out_Of_Plane_Record& o = p.Out_Of_Plane;
    file(o.Plane_Stress, o.Plane_Strain, o.Axisymmetric, o.Offset_Radius, o.Rotation_X_Fixed, o.Rotation_Y_Fixed,
         o.Dilatation_Fixed);
}

template <class File>
void Conditions(File& file, Project_State& p) {
    file.Count(p.Num_Area_T, Max_Short);
    file.Count(p.Num_Line_T, Max_Short);
    file.Count(p.Num_Point_T, Max_Short);
    Items(file, p.Area_T_Items, p.Num_Area_T, 7);
    Items(file, p.Line_T_Items, p.Num_Line_T, 5);
    Items(file, p.Point_T_Items, p.Num_Point_T, 5);

    file.Count(p.Num_Point_Supports, Max_Short);
    Items(file, p.Point_Supports, p.Num_Point_Supports, Support_Values);
    file.Count(p.Num_Line_Supports, Max_Short);
    Items(file, p.Line_Supports, p.Num_Line_Supports, Support_Values);
    if (file.Version >= 104) {
        file.Count(p.Num_Mesh_Supports, Max_Short);
        file.Size(p.Mesh_Supports, p.Num_Mesh_Supports, Support_Values);
        for (int i = 1; i <= p.Num_Mesh_Supports; ++i) Mesh_Support_Fields(file, p.Mesh_Supports[i]);
    }

    if (file.Version >= 103) {
        file.Count(p.Num_Point_Loads, Max_Short);
        file.Count(p.Num_Line_Loads, Max_Short);
        Items(file, p.Point_Loads, p.Num_Point_Loads, Load_Values);
        Items(file, p.Line_Loads, p.Num_Line_Loads, Load_Values);
    }
}

template <class File>
void Results_And_Variants(File& file, Project_State& p) {
    file(p.Output_File, p.Variants_Enabled, p.Mech_Included);
    if (p.Variants_Enabled) {
        file.Count(p.Num_Variants, Max_Short);
        file.Size(p.Variant_Materials, p.Num_Variants, 1);
        for (int v = 1; v <= p.Num_Variants; ++v) file(p.Variant_Materials[v]);
    }
}

template <class File>
void Interfaces_And_Bars(File& file, Project_State& p) {
    file.Long_Count(p.Num_Extra_Nodes, Max_Extra_Nodes);

    file.Count(p.Num_Design_Interfaces, Max_Short);
    file.Size(p.Design_Interfaces, p.Num_Design_Interfaces, 4);
    for (int i = 1; i <= p.Num_Design_Interfaces; ++i) {
        Interface_Record& f = p.Design_Interfaces[i];
        file(Long(f.Node_1), Long(f.Node_2), f.Layer_Type, f.Material_No);
    }
    file.Count(p.Num_Interfaces, Max_Interfaces);
    file.Fill(p.Interfaces, p.Num_Interfaces, 7);
    for (int i = 1; i <= p.Num_Interfaces; ++i) {
        Interface_Record& f = p.Interfaces[i];
        file(f.Active, Long(f.Node_1), Long(f.Node_2), f.Layer_Type, f.Material_No, f.Sin, f.Cos);
    }

    file.Long_Count(p.Num_Design_Rebars, Max_Short);
    Items(file, p.Design_Rebars, p.Num_Design_Rebars, Rebar_Values);
    file.Long_Count(p.Num_Rebars, Max_Rebars);
    file.Fill(p.Rebars, p.Num_Rebars, Rebar_Values);
    for (int i = 1; i <= p.Num_Rebars; ++i) Fields(file, p.Rebars[i]);
}

template <class File>
void Element_Type_And_Colors(File& file, Project_State& p, List<Color>& colors) {
    file(p.Element_Type);
    if (file.Version < 109) return;
    int count = colors.Count();
    file.Count(count, Max_Short);
    file.Size(colors, count, 1);
    for (int i = 1; i <= count; ++i) file(Long(colors[i]));
}

/// Sections 3 to 22.
template <class File>
void Body(File& file, const Project_Parts& parts) {
    Project_State& p = parts.Project;
    for (int line = 1; line <= 4; ++line) file(p.Project_Description[line]);
    Drawing_Aids(file, parts.View);
    Design(file, p);
    Mesh(file, p, parts.Current);
    Run_Settings(file, p);
    Conditions(file, p);
    Results_And_Variants(file, p);
    if (file.Version >= 106) {
        Interfaces_And_Bars(file, p);
        Element_Type_And_Colors(file, p, parts.Colors);
    }
}

/// The values of the project's own sections; the drawing aids, current
/// items and colours live elsewhere and count for neither side.
std::vector<std::variant<bool, int, float, double, std::string>> Stored_Values(const Project_State& p) {
    View_State view;
    Current_Items current;
    std::string material_file;
    List<Color> colors;
    Collector file;
    Body(file, {const_cast<Project_State&>(p), view, current, material_file, colors});  // only read
    return std::move(file.take.Values);
}

// ------------------------------------------------------------- checks

bool In(int n, int low, int high) { return n >= low && n <= high; }

void Require(bool ok, const char* what) {
    if (!ok) throw Data_Error(what);
}

/// Every stored number that names an item names one that exists: the
/// redraw right after opening indexes with them.
void Check_References(const Project_State& p) {
    auto design_node = [&](int n) { return In(n, 1, p.Num_Design_Nodes); };
    auto fe_node = [&](int n) { return In(n, 1, p.Num_Nodes); };
    auto function = [&](Function_Kind kind, int n) { return In(n, 1, p.Num_Functions(kind)); };
    auto thermal = [&](const Thermal_Period& t) {
        return function(Function_Kind::Temperature, t.Temperature_Function) &&
               t.Radiation_Function <= p.Num_Radiation_Functions;  // 0 or less: no radiation
    };
    auto hygral = [&](const Hygral_Period& h) {
        return function(Function_Kind::Moisture, h.Moisture_Function) &&
               function(Function_Kind::Water_Pressure, h.Water_Pressure_Function);
    };
    auto border = [&](const Border_Record& b, auto node) {
        if (!node(b.Node_1) || !node(b.Node_2)) return false;
        for (int k = 1; k <= b.Num_Thermal_Periods; ++k)
            if (!thermal(b.Thermal_Periods[k])) return false;
        for (int k = 1; k <= b.Num_Hygral_Periods; ++k)
            if (!hygral(b.Hygral_Periods[k])) return false;
        return true;
    };
    auto support = [&](const Support_Record& s) {
        return function(Function_Kind::Displacement, s.Displacement_Function) &&
               function(Function_Kind::Spring, s.Spring_Function);
    };

    for (int i = 1; i <= p.Num_Quad_Items; ++i)
        for (int k = 1; k <= 4; ++k) Require(In(p.Quad_Items[i].Corner[k], 0, p.Num_Design_Nodes), "quad corner");
    for (int i = 1; i <= p.Num_Macros; ++i)
        for (int k = 1; k <= 4; ++k) Require(design_node(p.Macros[i].Corner[k]), "macro corner");
    for (int i = 1; i <= p.Num_Borders; ++i) Require(border(p.Borders[i], design_node), "border");
    for (int i = 1; i <= p.Num_Circuits; ++i) {
        const Circuit_Record& c = p.Circuits[i];
        Require(function(Function_Kind::Flow, c.Flow_Function) &&
                    function(Function_Kind::Temperature, c.Inlet_Function),
                "circuit function");
        for (int j = 1; j <= c.Num_Pipes; ++j) {
            Require(design_node(c.Pipe_Nodes[j]), "pipe node");
            for (int r = 1; r <= 9; ++r) Require(In(c.Section_Nodes[j][r], 0, p.Num_Nodes), "section node");
        }
    }

    // "Results" reads an element's displacements by its stored dof numbers;
    // 0 is that of a mesh never numbered for mechanics.
    auto dof = [&](int d) { return In(d, 0, 2 * (p.Num_Nodes + p.Num_Extra_Nodes)); };
    for (int i = 1; i <= p.Num_Elements; ++i) {
        const Element_Record& e = p.Elements[i];
        for (int k = 1; k <= 4; ++k) Require(fe_node(e.Corner[k]), "element corner");
        Require(In(e.Macro_No, 0, p.Num_Macros), "element macro");
        for (int d = 1; d <= 8; ++d) Require(dof(e.Dof_Nodes[d]), "element dof");
    }
    for (int i = 1; i <= p.Num_Mesh_Borders; ++i) Require(border(p.Mesh_Borders[i], fe_node), "mesh border");

    for (int i = 1; i <= p.Num_Area_T; ++i)
        Require(function(Function_Kind::Temperature, p.Area_T_Items[i].Temperature_Function), "area function");
    for (int i = 1; i <= p.Num_Line_T; ++i) {
        const Line_T_Record& l = p.Line_T_Items[i];
        Require(function(Function_Kind::Temperature, l.Temperature_Function) && design_node(l.Node_1) &&
                    design_node(l.Node_2),
                "prescribed line");
    }
    for (int i = 1; i <= p.Num_Point_T; ++i)
        Require(function(Function_Kind::Temperature, p.Point_T_Items[i].Temperature_Function), "point function");

    for (int i = 1; i <= p.Num_Point_Supports; ++i) Require(support(p.Point_Supports[i]), "point support");
    for (int i = 1; i <= p.Num_Line_Supports; ++i) {
        const Support_Record& s = p.Line_Supports[i];
        Require(support(s) && design_node(s.Node_1) && design_node(s.Node_2), "line support");
    }
    for (int i = 1; i <= p.Num_Mesh_Supports; ++i) {
        const Support_Record& s = p.Mesh_Supports[i];
        Require(support(s) && In(s.Node_1, 0, p.Num_Nodes) && In(s.Node_2, 0, p.Num_Nodes) &&
                    In(s.Element, 0, p.Num_Elements),
                "mesh support");
    }
    for (int i = 1; i <= p.Num_Point_Loads; ++i)
        Require(function(Function_Kind::Load, p.Point_Loads[i].Load_Function), "point load");
    for (int i = 1; i <= p.Num_Line_Loads; ++i) {
        const Load_Record& l = p.Line_Loads[i];
        Require(function(Function_Kind::Load, l.Load_Function) && design_node(l.Node_1) && design_node(l.Node_2),
                "line load");
    }

    for (int i = 1; i <= p.Num_Design_Interfaces; ++i)
        Require(design_node(p.Design_Interfaces[i].Node_1) && design_node(p.Design_Interfaces[i].Node_2),
                "design interface");
    for (int i = 1; i <= p.Num_Interfaces; ++i)
        Require(fe_node(p.Interfaces[i].Node_1) && fe_node(p.Interfaces[i].Node_2), "mesh interface");
    // "Results" sizes its arrays by the extra nodes right after opening.
    Require(p.Num_Extra_Nodes <= 4 * p.Num_Elements + 2 * p.Num_Rebars, "extra nodes");
}

/// A current item that names nothing becomes none.
void Limit_Current_Items(const Project_State& p, Current_Items& c) {
    if (!In(c.Actual_Macro, 0, p.Num_Macros)) c.Actual_Macro = 0;
    if (!In(c.Actual_Node, 0, p.Num_Design_Nodes)) c.Actual_Node = 0;
    if (!In(c.Actual_Circuit, 0, p.Num_Circuits)) c.Actual_Circuit = 0;
    if (!In(c.Actual_Border, 0, p.Num_Borders)) c.Actual_Border = 0;
}

}  // namespace

std::vector<std::variant<int*, float*, double*>> Project_Numbers(Project_State& project) {
    View_State view;
    Current_Items current;
    std::string material_file;
    List<Color> colors;
    Addresser file;
    Body(file, {project, view, current, material_file, colors});
    // The drawing aids and current items are not the project's.
    auto within = [](const void* at, const auto& object) {
        auto from = reinterpret_cast<std::uintptr_t>(&object);
        auto to = from + sizeof(object);
        return reinterpret_cast<std::uintptr_t>(at) >= from && reinterpret_cast<std::uintptr_t>(at) < to;
    };
    std::erase_if(file.take.Numbers, [&](const auto& number) {
        const void* at = std::visit([](auto* p) -> const void* { return p; }, number);
        return within(at, view) || within(at, current);
    });
    return std::move(file.take.Numbers);
}

bool operator==(const Project_State& a, const Project_State& b) {
    if (&a == &b) return true;
    try {
        return Stored_Values(a) == Stored_Values(b);
    } catch (const Data_Error&) {
        return false;  // a list shorter than its count cannot be stored at all
    }
}

bool Same_Drawing_Aids(const View_State& a, const View_State& b) {
    auto values = [](const View_State& v) {
        Collector file;
        Drawing_Aids(file, const_cast<View_State&>(v));  // only read
        return std::move(file.take.Values);
    };
    return values(a) == values(b);
}

std::string Project_Body_Text(const Project_Parts& parts) {
    Writer file;
    Body(file, parts);
    return file.out.Take();
}

std::string Project_Head_Text(std::string_view material_file) {
    Writer file;
    int version = Project_File_Version;
    std::string name(material_file);
    file(version, name);
    return file.out.Take();
}

int Read_Project_Text(std::string_view bytes, const Project_Parts& parts) {
    bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    std::string decoded = ascii ? std::string() : To_Utf8(bytes);
    Reader file(ascii ? bytes : std::string_view(decoded));
    int version = 0;
    file(version);
    // Older numbers read like 100, newer like 109.
    file.Version = std::clamp(version, 100, Project_File_Version);
    file(parts.Material_File);
    Body(file, parts);
    // A line written twice near the end would otherwise read as if it were
    // the next value; a newer version may add sections.
    if (int rest = file.in.Line_Of_Rest(); rest > 0 && version <= Project_File_Version)
        throw Data_Error("more than a project holds, from line " + std::to_string(rest));
    Check_References(parts.Project);
    Limit_Current_Items(parts.Project, parts.Current);
    return version;
}
