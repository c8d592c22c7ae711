#include "shell/forms/startup.h"

#include "compute/forms/run_windows.h"
#include "conditions/forms/condition_windows.h"
#include "design/forms/frmGenMesh.h"
#include "design/forms/frmGraf.h"
#include "materials/forms/frmMatView.h"
#include "objects/forms/function_windows.h"
#include "objects/forms/object_forms.h"
#include "results/forms/result_panels.h"
#include "shell/application.h"
#include "shell/forms/mdiQIM.h"
#include "ui/qt_host.h"

void Connect_Work_Windows() {
    Connect_Run_Windows();
    Connect_Mesh_Windows();
    Connect_Result_Windows();
    Connect_Design_Windows();
    Connect_Material_Viewer();
    Connect_Condition_Windows();
    Connect_Function_Editor();
    Connect_Object_Dialogs();
}

int Main(int argc, char** argv) {
    Application app(argc, argv);
    QCoreApplication::setApplicationName(Application_Title);
    Qt_Host host;
    Set_Host(&host);
    mdiQIM main;
    Connect_Work_Windows();
    try {
        main.MDIForm_Load();
    } catch (const Program_End& end) {
        return end.Code;
    }
    main.show();
    return app.exec();
}
