#pragma once
// The settings that decide how values and dialogs are shown. Not saved in the
// project; the reset of a project puts the dialog places back.

#include "base/list.h"

/// A colour as red + 256 green + 65536 blue.
constexpr int Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

struct Form_Position {
    int Left = 0;  // [twips]
    int Top = 0;   // [twips]
};

struct Display_Settings {
    bool SI_Units = true;                        // values shown and typed in S.I., else imperial
    int Color_Pending = Rgb(0, 128, 0);          // a typed value not yet accepted
    int Color_Accepted = Rgb(0, 0, 255);         // a value that the model holds
    List<Form_Position> Form_Positions{50};      // by form number
};
inline Display_Settings display;
