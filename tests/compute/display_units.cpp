// Switches the units results are shown in, for the tests of the readers.
#include "model/display_settings.h"

void Show_Imperial(bool imperial) { display.SI_Units = !imperial; }
