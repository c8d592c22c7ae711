// Runs a saved project without windows, through the same engine.
#include <filesystem>
#include <iostream>

#include "base/console_host.h"
#include "compute/project_run.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "shell/project_io.h"

namespace {
/// The console's host, but a question that would open a file dialog or a
/// window is declined: nobody is there to answer it.
class Run_Host : public Console_Host {
public:
    Msg_Answer Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon, const std::string& title) override {
        Msg_Answer answer = Console_Host::Message(text, buttons, icon, title);
        if (buttons == Msg_Buttons::Yes_No || buttons == Msg_Buttons::Yes_No_Cancel) return Msg_Answer::No;
        return answer;
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: run_project PROJECT.QIM\n";
        return 2;
    }
    Run_Host host;
    Set_Host(&host);
    try {
        Init_Program();
        std::filesystem::path file = std::filesystem::absolute(argv[1]);
        if (!Load_Project(file)) return 1;
        std::cout << "materials " << database.Num_Materials << ", macros " << project.Num_Macros << ", FE nodes "
                  << project.Num_Nodes << ", elements " << project.Num_Elements << "\n";
        // The result files go beside the project.
        return Run_Project_Computation(file.parent_path());
    } catch (const Program_End& end) {
        return end.Code == 0 ? 1 : end.Code;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
