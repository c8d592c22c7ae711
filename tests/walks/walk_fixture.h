#pragma once
// The whole program as an engineer meets it: the real main window with the
// workflow windows wired as the program wires them, driven by clicks and keys.

#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>

#include "shell/forms/startup.h"
#include "shell/forms/work_windows.h"
#include "shell/main_window_fixture.h"

class Walk : public Main_Window_Test {
protected:
    void Start_Program() {
        Connect_Work_Windows();
        Start();
    }

    /// Opens a menu of the menu bar with a click and clicks one of its entries.
    void Click_Menu(int menu, QAction* entry) {
        QMenu* popup = main->mnutop_menus[menu];
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        QRect place = popup->actionGeometry(entry);
        ASSERT_TRUE(entry->isVisible() && !place.isEmpty()) << entry->text().toStdString();
        QTest::mouseClick(popup, Qt::LeftButton, {}, place.center());
        ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }));
    }
    void Click_Project_Menu(int entry) { Click_Menu(0, main->mnuProject[entry]); }

    /// Types into a box and presses Enter.
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    /// Clicks near the left end, where a check box has its box.
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }

    /// Right-clicks a place of the design picture, chooses "Show properties" and drives the modal dialog once
    /// it shows. False when none showed.
    template <class Form>
    bool Show_Properties(QWidget* picture, QPoint at, const std::function<void(Form&)>& drive) {
        QTimer watch;  // the dialog is modal: the click returns only when it closes
        int tries = 0;
        bool driven = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            Form* dialog = Loaded_Form<Form>();
            if (!(dialog && dialog->isVisible() && dialog->isModal()) && ++tries < 200) return;
            watch.stop();
            if (!dialog) return;
            drive(*dialog);
            driven = true;
        });
        watch.start(10);
        host.Popup_Choices = {"Show properties"};
        QTest::mouseMove(picture, at);
        QTest::mouseClick(picture, Qt::RightButton, {}, at);
        return driven;
    }
};
