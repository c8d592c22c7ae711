#pragma once
// The function editor and the border overview as the rest of the program reaches them.

/// Lets every "Show" button of the condition dialogs open the editor; the
/// editor and the overview go with the work windows and before the program ends.
void Connect_Function_Editor();
