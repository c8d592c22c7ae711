#include "shell/forms/startup.h"

#include <QApplication>
#include <QLabel>

int Main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("TAVO_VUX_KELMORIN version 8.6.2");
    label.show();
    return app.exec();
}
