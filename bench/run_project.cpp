// Runs a saved project without windows, through the same engine.
#include <filesystem>
#include <iostream>

#include "base/console_host.h"
#include "compute/project_run.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "shell/project_io.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: run_project PROJECT.QIM\n";
        return 2;
    }
    Console_Host host;
    Set_Host(&host);
    try {
        Init_Program();
        std::filesystem::path file = std::filesystem::absolute(argv[1]);
        if (!Load_Project(file)) {
            // The project read well: its database said why above, and the console answered no to browsing.
            if (!project.Project_File.empty())
                std::cerr << "No run: the project has no materials without its database.\n";
            return 1;
        }
        std::cout << "materials " << database.Num_Materials << ", macros " << project.Num_Macros << ", FE nodes "
                  << project.Num_Nodes << ", elements " << project.Num_Elements << "\n";
        // The result files go beside the project. One saved before any run
        // names none: its results take the project's name.
        if (project.Output_File.empty()) project.Output_File = file.stem().string() + ".RES";
        return Run_Project_Computation(file.parent_path());
    } catch (const Program_End& end) {
        return end.Code == 0 ? 1 : end.Code;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
