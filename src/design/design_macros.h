#pragma once
// Macros: the figure of four clicked nodes closed into a counter-clockwise
// macro, the figure abandoned, the macro under the mouse, and the deletion of
// a macro with everything on its sides.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "numerics/quadrilateral.h"

struct Project_State;

/// The signed area [mm²] of a macro; positive when its corners run counter-clockwise.
double Macro_Area(int macro);

/// The last macro whose corners wind round (Snap_X, Snap_Y) into
/// editor.Selected_Item; false and 0 when none does.
bool Macro_Selected();

/// Whether a design node is a corner of some macro.
bool Is_Macro_Corner(int node);

/// The area [mm²] that the insides of two quadrilaterals share, corners in
/// either order; a shared side or corner shares none.
double Shared_Area(const Quad& a, const Quad& b);

/// Where a quadrilateral's number is written: the mean of its corners, or for a
/// concave one whose mean lies outside, the centre of its larger inner half.
std::array<double, 2> Label_Point(const Quad& quad);

/// The pairs of macros, lower number first, whose insides overlap while both
/// are present, so that the same concrete would be computed twice. A macro may
/// take another's place once that one is gone.
std::vector<std::pair<int, int>> Overlapping_Macros(const Project_State& p);

/// Why the figure's four nodes cannot make a macro: a corner repeated, by
/// number or by place, or no area between them. Empty when they can; a figure
/// over another macro is taken, for it may be present at other times.
std::string Figure_Refusal();

/// Ends the figure, and with at least four clicked nodes appends a macro of
/// them, counter-clockwise, with the current material and the new-macro
/// values; the mesh is discarded. True when a macro was made (and announced).
bool Close_Polygon();

/// Abandons the figure under construction: the nodes it made are removed.
/// True, with Design_Changed announced, when there was a figure to remove.
bool Abandon_Figure();
/// Abandon_Figure without the announcement, for an edit that announces itself.
bool Drop_Figure();
/// Drop_Figure for an edit made beside the figure (a delete, a dialog): the
/// mode stays ready to draw, so that the next click starts a figure again.
bool Drop_Figure_Keep_Drawing();

/// Deletes macro Selected_Item with the borders, line supports, line loads,
/// heating mats and interfaces on its sides, and the nodes that nothing uses
/// any more. An open figure is abandoned first; the mesh is discarded.
/// Announces Design_Changed.
void Delete_Macro();
