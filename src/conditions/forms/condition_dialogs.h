#pragma once
// The design panel's context menus open the support, load and circuit dialogs through these.

/// Gives the design panel the openers of the support, load and circuit dialogs.
void Connect_Condition_Dialogs();
