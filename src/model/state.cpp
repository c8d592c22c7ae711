#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"

Project_State project;
Run_State run;
Results_State results;
Editor_State editor;
View_State view;
Settings_State settings;
