#include "design/design_edit.h"

#include "compute/run_driver.h"
#include "model/project.h"

bool Design_Locked() { return Run_In_Progress(); }

void Discard_Mesh() {
    Project_State& p = project;
    p.Num_Elements = 0;
    p.Split_Count = p.Split_Position = 0;
    p.Split_History.Clear();
    p.Circuits_Integrated = false;
}
