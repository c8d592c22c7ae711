#pragma once
// The drawing aids' tabs as values: what each tab shows of the settings, and
// what an Apply makes of the typed texts. An Apply reads and checks every box
// of its tab in order and stores nothing unless all pass; a failing check
// shows its message and names the boxes to show the stored values again.

#include <array>
#include <string>
#include <vector>

/// The check boxes of the Visible tab, by index 0 to 8 (4 unused).
using Visible_Checks = std::array<bool, 9>;

/// The settings as the tabs show them: lengths in the units shown.
std::array<std::string, 6> Rect_Grid_Texts();
std::array<std::string, 7> Polar_Grid_Texts();  // 0 to 2 centre and outer radius, 3 to 5 angles, 6 inner radius
std::array<std::string, 2> Snap_Texts();
Visible_Checks Visible_Settings();

/// A value as the dialog writes it: at most 15 significant digits (7 for a single).
std::string General_Text(double value, int digits = 15);

/// The Visible tab. Returns whether "Snap on Grid" may be ticked (a grid is shown);
/// when none is, snapping on the grid is switched off.
bool Apply_Visible(const Visible_Checks& checks);

/// The grid tabs and the snap tab. False when a check failed: write_back then
/// holds the boxes to show the stored values again, and nothing was stored.
bool Apply_Rect_Grid(const std::array<std::string, 6>& texts, std::vector<int>& write_back);
bool Apply_Polar_Grid(const std::array<std::string, 7>& texts, std::vector<int>& write_back);
bool Apply_Snap(const std::array<std::string, 2>& texts, bool snap_on_grid, std::vector<int>& write_back);

/// Which grid the mouse snaps to, from "Snap on Grid" and the grid shown.
void Derive_Grid_Snap();

/// Whether the tab's labels and values are shown in inches.
bool Lengths_In_Inches();
