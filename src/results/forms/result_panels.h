#pragma once
// The result windows as the main window sees them: the "Results" command that
// opens the results of a run and shows the result panel with its tabs, their
// and their preparation at start-up.

#include "shell/forms/work_windows.h"

class QWidget;

/// Gives the main window the result windows and the steps of its "Results" command.
void Connect_Result_Windows();

/// The "Results" command after the main toolbar's own steps: opens the result
/// files of set 1, reads the header, shows the temperature of the first
/// storage in the result panel and the tabs, and reads the cooling-circuit
/// results. The caller shows the message of a failure.
Results_Outcome Show_Result_Panels();

/// At start-up: makes the result tabs, with "Principals" and "Cooling" hidden.
void Prepare_Result_Panels();
