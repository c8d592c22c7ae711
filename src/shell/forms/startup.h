#pragma once

/// Starts the windows and runs the message loop; returns the exit code.
int Main(int argc, char** argv);
