#include "plot/drawing_font.h"

#include <QGuiApplication>

QFont Drawing_Font() {
    QFont font = QGuiApplication::font();
    // In picture units, so that a picture and its stored file look alike on every screen.
    font.setPixelSize(12);
    return font;
}
