#include "design/design_edit.h"

#include "compute/run_driver.h"

bool Design_Locked() { return Run_In_Progress(); }
