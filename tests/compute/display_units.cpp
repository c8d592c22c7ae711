// Switches the units results are shown in, for the tests of the readers.
#include "model/settings.h"

void Show_Imperial(bool imperial) { settings.SI_Units = !imperial; }
