#pragma once
// A clean model for each test of the condition dialogs.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "conditions/forms/function_boxes.h"
#include "ui/property_dialog.h"

struct Condition_Forms_Test : ::testing::Test {
    Settings_State saved = settings;
    Condition_Forms_Test() { Reset_Project_Data(); }
    ~Condition_Forms_Test() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Set_Function_Wizard({});
        settings = saved;
        editor = Editor_State{};
        Reset_Project_Data();
    }
    /// Borders 1 to n on nodes 1 to n + 1, thermal exchange on, border 1 current.
    static void Borders(int n) {
        project.Num_Borders = n;
        project.Borders.Reset(n);
        for (int i = 1; i <= n; ++i) {
            project.Borders[i].Node_1 = i;
            project.Borders[i].Node_2 = i + 1;
            project.Borders[i].Thermal_Active = 1;
        }
        editor.Actual_Border = 1;
    }
};
