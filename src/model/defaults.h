#pragma once
// The one place where the defaults of the model and the program are set.

/// Program settings for the whole run of the program, then a fresh project,
/// the text tables and the view defaults. It shows nothing and touches no
/// file: the caller sets Program_Title and the main window's place in
/// `settings` first, and creates the run settings form around it.
void Init_Program();

/// A new project: the design, mesh, run settings and result bookkeeping
/// emptied, the default items and templates in place. Keeps the materials,
/// the program settings and the view.
void Reset_Project_Data();

/// Grids, drawing aids, zoom and drawing colours.
void Default_View_Settings();

/// The place of every dialog before the user moves it: beside the main window's centre.
void Default_Form_Positions();
