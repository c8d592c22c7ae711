#pragma once
// Borders, interfaces and bars on the design: the side under the mouse, the
// border or interface made or picked there, the bar under the mouse, and the
// bar drawn by a drag. The tested point is (Snap_X, Snap_Y).

/// Whether the tested point lies on the segment between two design nodes:
/// within Pick_Tolerance pixels of its line and strictly between its ends.
bool Point_Near_Side(int node_a, int node_b);

/// The border under the point becomes Actual_Border; else the first macro
/// side under it becomes a new border, a copy of Border_Edit.
bool Border_Selected();

/// The same search, making nothing: an existing border sets Actual_Border and
/// Side_Has_Border; a bare side sets Side_Macro, Side_Number.
bool Border_SelectedN();

/// The first macro side under the point that another macro has the other way
/// round: its interface becomes Actual_Interface, appended when there is none.
bool Interface_Selected();

/// The first interface under the point becomes Actual_Interface.
bool Interface_SelectedN();

/// Actual_Rebar: the last bar under the point, 0 for none.
bool Macro_Bar_Selected();

/// Removes border Actual_Border; the later ones move down.
void Delete_Border();

/// A bar pressed at (Mouse_X, Mouse_Y), both ends there, a copy of the last
/// bar (or of the template), with the first rebar material when it has none.
/// Returns its number.
int Start_Bar();
/// The second end of the bar being drawn goes to (Mouse_X, Mouse_Y).
void Move_Bar_End(int bar);
/// Length, cosine and sine of the bar drawn; a bar without length has 100, 1, 0.
/// Announces Design_Changed.
void Finish_Bar(int bar);
