#pragma once
// The result quantities that the result windows show, one row each: how a
// stored step is read for it, where its extremes and scales stand, its name,
// its units and the formats of its numbers.

#include <string>

enum class Quantity_Drawing {
    Contours,    // banded contours with their legend
    Deformed,    // the deformed mesh
    Reactions,   // arrows at the supports
    Interfaces,  // diagrams along the interfaces
    Rebars,      // diagrams along the bars
};

struct Number_Format {
    int Width = 8;
    int Decimals = 2;
};

struct Result_Quantity_Row {
    int Code;
    int Slot;     // into the extreme and scale arrays
    int Channel;  // the read code of a stored step
    Quantity_Drawing Drawing;
    const char* Name;     // the picture's title, before " at "
    const char* SI_Unit;  // appended to the tabs' lines: " oC"
    const char* Imperial_Unit;
    Number_Format Shown;      // extremes and scales as the tabs show them
    Number_Format Typed_Max;  // a confirmed scale maximum
    Number_Format Typed_Min;  // a confirmed scale minimum
};

/// The row of a quantity code, or null for a code that no window shows.
const Result_Quantity_Row* Quantity_Row(int code);

/// The channel that is read for a quantity code; 0 when nothing is read.
int Read_Channel(int code);

/// The tabs' unit text of a row in the system in force.
std::string Tab_Unit(const Result_Quantity_Row& row);
/// The legend's unit of a row in the system in force.
std::string Legend_Unit(const Result_Quantity_Row& row);

/// The picture's title: the quantity's name, " at ", the time and " hours".
std::string Result_Title(const Result_Quantity_Row& row, double time);

/// The deformed mesh's scale: a Scale_Max(20) of 1e-5 or less becomes 10.
/// True when it was changed, so that the scale box shows the new value.
bool Mend_Deformed_Scale();
