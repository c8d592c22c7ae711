#pragma once

/// Wires the windows of the workflow to the main window's slots.
void Connect_Work_Windows();

/// Starts the windows and runs the message loop; returns the exit code.
int Main(int argc, char** argv);
