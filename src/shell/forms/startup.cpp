#include "shell/forms/startup.h"

#include <QLabel>

#include "ui/qt_host.h"

int Main(int argc, char** argv) {
    Application app(argc, argv);
    Qt_Host host;
    Set_Host(&host);
    QLabel label("TAVO_VUX_KELMORIN version 8.6.2");
    label.show();
    return app.exec();
}
