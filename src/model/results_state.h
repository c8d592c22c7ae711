#pragma once
// Result bookkeeping: the open result files, the extremes and scales of every
// result quantity and the arrays the plots read. One instance, `results`.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/binary_file.h"
#include "base/list.h"
#include "model/numbered.h"

/// Result quantity slots 0 to 40; codes 30 to 34 are kept at slots 23 to 27.
constexpr int Num_Quantity_Slots = 41;
constexpr int Num_Channels = 16;

constexpr int Quantity_Slot(int code) { return code >= 30 && code <= 34 ? code - 7 : code; }

/// One channel file of one result set.
struct Result_File_Record {
    int Records_Written = 0;
    int Values_Per_Record = 0;
    int File_No = 0;
    std::string File_Name;

    bool operator==(const Result_File_Record&) const = default;
};

/// Values of one element at its corners: (component 0 to 5, corner 0 to 4),
/// component 1 a scalar or Sxx, 2 Syy, 3 Sxy, 4 Szz.
struct Corner_Block {
    std::array<std::array<float, 5>, 6> Value{};
    float& operator()(int component, int corner) { return Value.at(component).at(corner); }
    float operator()(int component, int corner) const { return Value.at(component).at(corner); }

    bool operator==(const Corner_Block&) const = default;
};

/// The axis ranges of one quantity's evolution plot.
struct His_Scale {
    bool Automatic = true;
    double T_Min = 0;
    double T_Max = 0;
    double V_Min = 0;
    double V_Max = 0;

    bool operator==(const His_Scale&) const = default;
};

/// One piece of the cut line inside one element: its two crossings, in the
/// order of the element's sides, at 1 and 2.
struct Linecut_Piece {
    std::array<double, 3> X{};         // [mm]
    std::array<double, 3> Y{};
    std::array<double, 3> Position{};  // along the cut, 0 at its first point to 1 at its second
    std::array<double, 3> Value{};     // display units

    bool operator==(const Linecut_Piece&) const = default;
};

/// A point whose evolution is plotted: an element and a local point in it.
struct History_Point {
    int Element = 0;
    double Xi = 0;   // 0 to 1 from corner 1 towards corner 2
    double Eta = 0;  // 0 to 1 from corner 1 towards corner 4
    double X = 0;    // [mm]
    double Y = 0;

    bool operator==(const History_Point&) const = default;
};

/// What an evolution draw read: the value of its quantity (display units) and
/// the tensile strength at every curve, per result set and storage, with the
/// quantity, the curves and the ranges it was drawn with.
struct History_Plot {
    int Quantity = 0;
    bool Reactions = false;  // the curves are supports
    int Num_Variants = 0;    // the result sets as the run counted them
    int Sets = 0;            // V: Num_Variants, or 1 when that is 0
    int Curves = 0;          // C
    int Storages = 0;
    std::vector<double> Values;  // (m, p, s) with m 1..Sets, p 1..Curves, s 1..Storages
    std::vector<double> Ft;
    double T_Min = 0, T_Max = 1, V_Min = 0, V_Max = 0;

    std::size_t Index(int m, int p, int s) const {
        return (static_cast<std::size_t>(m) * static_cast<std::size_t>(Curves + 1) + static_cast<std::size_t>(p)) *
                   static_cast<std::size_t>(Storages + 1) +
               static_cast<std::size_t>(s);
    }
    double Value(int m, int p, int s) const { return Values.at(Index(m, p, s)); }
    double Strength(int m, int p, int s) const { return Ft.at(Index(m, p, s)); }

    bool operator==(const History_Plot&) const = default;
};

struct Results_State {
    // result files: set 1 to Num_Variants, channel 1 to 16
    List<std::string> Result_File_Names;
    List<std::array<Result_File_Record, Num_Channels + 1>> Result_Files;
    int Actual_Variant = 0;
    int Sets_On_Hand = 0;  // the sets the last opening for reading found, from set 1 on
    std::filesystem::path Result_Folder;  // where the sets lie; empty: the work directory
    std::string Set_Refusal;              // why the last header read cannot be shown; empty when it can
    // One open file per set and channel; the file numbers stay bookkeeping.
    std::map<std::pair<int, int>, std::unique_ptr<Binary_File>> Open_Files;
    // The sets a run is writing: their files lie beside the set they replace
    // until the variant is complete.
    std::set<int> Pending_Sets;
    // The sets whose open files were read whole and held numbers only: their
    // header is read again, for other units, without reading every value again.
    std::set<int> Sets_Scanned;

    // storages
    int Num_Storages = 0;
    List<double> Storage_Times;         // storage 1 is the state at time 0
    int Actual_Storage = 0;
    int Result_Quantity = 0;

    // extremes over the run and the contour scales, by slot
    std::array<double, Num_Quantity_Slots> Extreme_Min{};
    std::array<double, Num_Quantity_Slots> Extreme_Max{};
    std::array<int, Num_Quantity_Slots> Extreme_Min_Storage{};
    std::array<int, Num_Quantity_Slots> Extreme_Max_Storage{};
    std::array<double, Num_Quantity_Slots> Scale_Min{};
    std::array<double, Num_Quantity_Slots> Scale_Max{};

    // per-step minimum and maximum over the mesh for the run window: (slot)(diagnostic index)
    std::array<List<double>, Num_Quantity_Slots> Diag_Min;
    std::array<List<double>, Num_Quantity_Slots> Diag_Max;
    List<double> Diag_Times;

    // what the step reader leaves for the plots
    List<float> Nodal_Values;
    List<Corner_Block> Corner_Values;
    List<Corner_Block> Corner_Ft;
    double Shown_Min = 0;
    double Shown_Max = 0;
    bool Circuit_Results_Read = false;

    // result panels
    int Num_Linecut_Pieces = 0;
    List<Linecut_Piece> Linecut_Pieces;     // the shown quantity
    List<Linecut_Piece> Linecut_Ft_Pieces;  // the tensile strength at the same crossings
    double Linecut_Length = 0;              // [mm]
    int Num_History_Points = 0;
    int Num_History_Areas = 0;
    int Num_History_Supports = 0;
    bool History_Point_Mode = false;
    bool History_Area_Mode = false;
    bool History_Support_Mode = false;
    bool Line_Cut_Shown = false;
    bool Line_Cut_Mode = false;         // the result picture waits for the cut line
    int Cut_Stage = 0;                  // 1 chosen, 2 first point pressed
    std::array<double, 3> Cut_X{};      // ends 1 and 2 of the cut line [picture units]
    std::array<double, 3> Cut_Y{};
    // The drawn cut's ends in mm, with the picture units they had then: a refit of
    // the view (a zoom, a resize) moves the cut with the section.
    std::array<double, 3> Cut_World_X{}, Cut_World_Y{}, Cut_Held_X{}, Cut_Held_Y{};
    bool Cut_Held = false;
    int Cut_Option = 0;                 // 0 horizontal, 1 vertical, 2 free, 3 at Cut_Angle
    double Cut_Angle = 45;              // [degrees]
    bool Cut_Point_Flag = false;        // a cut is being computed during a mouse move
    List<History_Point> History_Points;
    List<int> History_Supports;         // mesh support numbers; one may stand twice
    std::uint64_t Picks_Mesh = 0;       // the mesh the points and supports were picked on
    bool Result_Panel_Start = false;    // the tabs stay idle while "Results" changes them
    bool Result_Tabs_Busy = false;      // the tabs stay idle while the start-up hides two
    History_Plot History;               // the last evolution draw
    std::array<His_Scale, Num_Quantity_Slots> His_Scales{};  // by quantity code 1 to 40
    double Ft_Factor = 0.5;             // the "factor * ft" lines
    std::string Record_Name;
    int Record_Counter = 0;
    std::string Picture_File;
    int Mix_Option = 1;                 // selection criterion: 1 by value
    double Mix_Position = 0;
    int Cool_Circuit = 0;
};

extern Results_State results;

/// Whether storage names one of the stored steps.
inline bool Is_Stored_Step(int storage) { return storage >= 1 && storage <= results.Num_Storages; }

/// The time of the storage shown [h]; 0 when none is.
inline double Shown_Time() {
    int s = results.Actual_Storage;
    return s >= 1 && results.Storage_Times.Valid(s) ? results.Storage_Times[s] : 0;
}
