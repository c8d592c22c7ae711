#include "shell/forms/startup.h"

#include <QLabel>

#include "base/number_text.h"
#include "ui/qt_host.h"

int Main(int argc, char** argv) {
    Application app(argc, argv);
    Qt_Host host;
    Set_Host(&host);
    Set_Decimal_Sign();
    QLabel label("TAVO_VUX_KELMORIN version 8.6.2");
    label.show();
    return app.exec();
}
