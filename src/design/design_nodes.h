#pragma once
// The design nodes: finding them under the mouse, adding, merging and
// deleting them. Every record that holds design node numbers follows a
// deletion. The searches measure from the editor's mouse point.

#include <vector>

/// The node nearest to the tested point, the lowest number of equally near
/// ones, into editor.Selected_Item; 0 without nodes. The tested point is
/// (Snap_X, Snap_Y) while mouse shifts are possible, else (Mouse_X, Mouse_Y).
void Closest_Node();

/// Every node less than twice the pick tolerance [pixels] from the tested
/// point, in ascending number, into editor.Extra_Selection; Selected_Item
/// the last of them, 0 for none.
void Closest_NodeN();

/// Closest_Node; true when that node lies within the pick tolerance of
/// (Snap_X, Snap_Y) in whole pixels, both across and up.
bool Double_Nodes();

/// Appends a node at (Mouse_X, Mouse_Y) and makes it Selected_Item and
/// Actual_Node. False, and nothing added, when the store is full.
bool Add_Node();

/// Merges the first other node closer than Pick_Tolerance [mm] to Actual_Node
/// into it: every holder of that node's number names Actual_Node, a border,
/// line item or interface left with one node is dropped, unused nodes go, and
/// the mesh is discarded. True when a node was merged.
bool Test_On_Double_Nodes();

/// The nodes joined to Actual_Node by a macro side, each once, in the order found.
std::vector<int> Determine_Node_Connections();

/// Whether no macro, circuit, quadrilateral record, or the circuit dialog's
/// work copy while that dialog is shown, uses the node.
bool Node_Is_Not_Connected(int node);

/// Deletes node Selected_Item when nothing uses it: the nodes above move down
/// and every number held of them drops by one; Actual_Node becomes 1.
/// Announces Design_Changed when it went.
void Delete_Node();

/// Deletes every node that nothing uses, quietly: its caller announces the edit.
void Delete_Free_Nodes();

/// Cuts the nodes made for the figure under construction off the node store.
void Remove_Created_Nodes();
