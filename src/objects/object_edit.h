#pragma once
// What the object dialogs compute without a window: a bar's direction from its
// ends, the values a macro hands to the next new macro, and the store of node
// coordinates that every holder of a node number follows.

#include "base/list.h"
#include "model/records.h"

/// Length [mm], Cos and Sin of a bar from its two ends; ends that coincide give 100, 1 and 0.
void Rebar_Geometry(Rebar_Record& bar);

/// The eight values of a macro in record order, as a new macro takes them.
Macro_Properties Macro_Values(const Macro_Record& macro);

/// Moves a design node to (x, y) [mm]; a number outside the design's nodes is skipped. Macros, borders, interfaces and pipes
/// name nodes by number and so follow; bars carry their own ends and stay. Quiet: its caller announces the edit.
void Move_Design_Node(int node, double x, double y);
/// Moves design nodes 1, 2, ... to the places listed [mm], as far as both lists and the nodes go, and announces
/// Design_Changed.
void Move_Design_Nodes(const List<double>& x, const List<double>& y);
