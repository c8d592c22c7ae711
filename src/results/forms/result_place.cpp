#include "results/forms/result_place.h"

#include <QWidget>
#include <algorithm>

#include "model/settings.h"
#include "shell/forms/main_door.h"
#include "ui/form.h"

namespace {
int generation = 0;
}

void Show_Mouse_Position(double x, double y) {
    if (Main_Door* main = Main_Window_Door()) main->Show_Mouse_Position(x, y);
}

void Disable_Compute() {
    Main_Door* main = Main_Window_Door();
    if (!main) return;
    main->Set_Stage_Pressed(Compute_Button, false);
    main->Set_Stage_Enabled(Compute_Button, false);
}

int Results_Generation() { return generation; }
void Results_Loaded() { ++generation; }

int Main_Width() {
    if (QWidget* main = Main_Window()) return Twips(main->width());
    return settings.Main_Width;
}

int Main_Height() {
    if (QWidget* main = Main_Window()) return Twips(main->height());
    return settings.Main_Height;
}

void Place_Result_Window(QWidget& window, int left, int top) {
    QPoint place(Pixels(left), Pixels(top));
    if (window.isWindow())
        if (QWidget* main = Main_Window()) place = main->mapToGlobal(place);
    window.move(place);
}

void Place_Below_Tabs(QWidget& cut, const QWidget& tabs) {
    int top = tabs.y() + tabs.height();
    int height = cut.sizeHint().height();
    if (QWidget* area = cut.parentWidget(); area && !cut.isWindow()) height = std::min(height, area->height() - top);
    cut.setGeometry(tabs.x(), top, tabs.width(), std::max(height, 40));
}
