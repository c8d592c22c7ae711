#pragma once
// What the mouse finds on the result picture: the snapped position, the
// element and local point under it, and the nearest support with its reaction.

#include <cstdint>
#include <string>

/// The element that holds a point and the point's local coordinates; Element 0 for none.
struct Element_Point {
    int Element = 0;
    double Xi = 0;
    double Eta = 0;
};

/// Whether an element takes part at time t [hours].
bool Present_At(int element, double t);

/// A coordinate [mm] snapped to the step, halves to even, then to 0.1 mm. A
/// step that is not positive, or a position more than 32767 steps from the
/// origin, snaps only to 0.1 mm.
double Snap_Coordinate(double value, double snap_size);

/// The first element, in numbering order, present at t that holds the local
/// point: the search point (x, y) must lie in its bounding box, and the local
/// coordinates are those of (local_x, local_y), the snapped position.
Element_Point Locate_Element(double x, double y, double local_x, double local_y, double t);

/// The highest-numbered element, present or not, whose corners wind round the
/// point; 0 when none does.
int Element_Around(double x, double y);

/// The mesh support nearest to the point, the first of equal distances; 0 without supports.
int Nearest_Support(double x, double y);

/// The reaction of a mesh support as the read-out shows it, in the shown unit.
std::string Reaction_Text(int support);

/// A fingerprint of the mesh, its supports and the elements' times.
std::uint64_t Mesh_Signature();
/// The points and supports just picked belong to the mesh of now.
void Note_Picks_Mesh();
/// No line cut, no evolution point or support, no pick mode: after New and Open.
void Forget_Result_Picks();
/// The points and supports are forgotten when the mesh is no longer theirs.
void Keep_Picks_Of_This_Mesh();
