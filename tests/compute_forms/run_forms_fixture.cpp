#include "run_forms_fixture.h"

#include "compute/forms/frmDiag.h"
#include "compute/forms/frmDialogIterations.h"
#include "compute/forms/frmRun.h"

void Run_Forms_Test::Drop_Forms() {
    Unload_Form<frmDialogIterations>();
    Unload_Form<frmDiag>();
    Unload_Form<frmRun>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
