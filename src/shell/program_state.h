#pragma once
// The whole state of the engine at once, for a clean start: every model
// instance at its defaults, no result file open, no project remembered as
// written. Windows and their subscriptions are not touched.

void Reset_Program_State();
