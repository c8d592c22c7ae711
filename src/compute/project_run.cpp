#include "compute/project_run.h"

#include "base/host.h"
#include "compute/prescribed_data.h"
#include "compute/result_files.h"
#include "compute/run_driver.h"
#include "model/project.h"
#include "model/results_state.h"

int Run_Project_Computation(const std::filesystem::path& result_folder) {
    if (project.Output_File.empty()) {
        Msg_Box("A path and a filename must be given for your output !", Msg_Buttons::OK, Msg_Icon::Exclamation);
        return 1;
    }
    if (!Set_Prescribed_Data()) return 1;
    results.Result_Folder = result_folder;
    try {
        Set_Result_File_Names(project);
    } catch (const Result_Name_Error&) {
        Msg_Box("Error in filename, try an other name");
        return 1;
    }
    return Run_Computation(project) == Run_End::Completed ? 0 : 1;
}
