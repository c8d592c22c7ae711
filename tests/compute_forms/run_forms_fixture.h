#pragma once
// A clean model for each test of the run windows, and the user's typing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "base/scripted_host.h"
#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/run_state.h"
#include "model/settings.h"
#include "shell/forms/work_windows.h"
#include "ui/form.h"
#include "ui/qt_host.h"

struct Run_Forms_Test : ::testing::Test {
    Scripted_Host host;
    Host_Scope scope{host};

    Run_Forms_Test() { Fresh_Model(); }
    ~Run_Forms_Test() override {
        Drop_Forms();
        Reset_Connections();
        Qt_Host::Iteration_Dialog = nullptr;
        Qt_Host::Before_Message = nullptr;
        Fresh_Model();
    }

    static void Fresh_Model() {
        project = Project_State{};
        database = Material_Database{};
        editor = Editor_State{};
        results = Results_State{};
        run = Run_State{};
        settings = Settings_State{};
    }
    /// Unloads every run window and lets the deletions happen.
    static void Drop_Forms();

    /// Types text into a box and presses Enter.
    static void Type(QWidget* box, const QString& text) {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    /// Clicks near the left end, where a check box has its box.
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    }
    static QString Shown(QWidget* box) { return qobject_cast<QLineEdit*>(box)->text(); }
};
