#include "shell/program_state.h"

#include "base/number_text.h"
#include "compute/result_files.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"

void Reset_Program_State() {
    Abandon_Result_Files();
    project = Project_State{};
    Forget_Stored_Project();
    run = Run_State{};
    results = Results_State{};
    editor = Editor_State{};
    view = View_State{};
    settings = Settings_State{};
    database = Material_Database{};
    database_settings = Database_Settings{};
    number_text = Number_Text_Settings{};
}
