#pragma once
// The condition items and cooling circuits of the design: placed with the
// mouse, found under it, and the commands of their context menus. The object
// mode (editor.Object_Mode) says which kind is meant. Whatever adds, pastes
// or deletes an item announces Design_Changed; picking and copying do not.

/// In "Line_T", "Support_L" and "Load_L": the first macro side under the point
/// gets a new line item, or in "Line_T" its heating mat is picked. True, with
/// Design_Changed announced, when a side lay under the point.
bool Prescribed_Border_Selected();

/// Every line item of the mode under the point into Extra_Selection; item the first.
bool Prescribed_Border_Selected_E(int& item);
/// The first prescribed area holding the point (edges included).
bool Prescribed_Area_Selected_E(int& item);
/// Every point item of the mode within the pick square into Extra_Selection; item the last.
bool Prescribed_Node_Selected_E(int& item);

/// A heating wire, point support or point load, by the mode, on the design
/// node under the mouse or else at the snapped point. A new support or load
/// becomes current; a heating wire does not.
void Add_Point_Item();

/// A prescribed area between two world corners [mm], ordered; false, and
/// none made, when it has no width or no height.
bool Add_Area(double x1, double y1, double x2, double y2);

/// With two clicked nodes: a circuit, a copy of Circuit_Edit, between them;
/// otherwise the figure is abandoned. True when a circuit was made.
bool Make_Cooling_Circuit();
/// The first circuit with a pipe at Actual_Node becomes current and is copied
/// into Circuit_Edit.
bool Circuit_Select();
/// Deletes circuit Actual_Circuit and the nodes that nothing uses any more.
void Delete_Circuit();

/// Lets the user choose among two or more candidates of Extra_Selection (the
/// first ten) in a popup; item becomes the one chosen, and stays as the search
/// set it when the popup closes without a choice.
void Select_Extra(int& item);

// The commands of the context menus, on the current item of the mode.
void Copy_Macro();
void Paste_Macro();
void Delete_Rebar();
void Delete_Interface();
void Copy_Border();
void Paste_Border();
void Delete_Border_Item();
void Delete_Condition_T();
void Copy_Support_Or_Load();
void Paste_Support_Or_Load();
void Delete_Support_Or_Load();
