#pragma once
// The design panel of a started program, driven by the mouse at world points.

#include <QRadioButton>

#include "design/forms/frmDesign.h"
#include "design/forms/frmGraf.h"
#include "model/editor_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "shell/forms/work_windows.h"
#include "shell/main_window_fixture.h"
#include "ui/picture.h"

class Design_Panel : public Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        Connect_Design_Windows();
        Start();
        editor.Circuit_Dialog_Shown = false;
        host.Clear();
    }
    void TearDown() override {
        Unload_Form<frmGraf>();
        Reset_Connections();
        Main_Window_Test::TearDown();
    }

    frmDesign& Design() { return *Loaded_Form<frmDesign>(); }
    Picture* Picture1() { return Design().Picture1; }
    void Choose_Mode(int index) {
        QRadioButton* option = Design().Option1->Option(index);
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    static QPoint At(double x, double y) { return {To_Pixel_X(x), To_Pixel_Y(y)}; }
    void Click(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(Picture1(), At(x, y));
        QTest::mouseClick(Picture1(), button, {}, At(x, y));
    }
    /// A move there, also when the mouse is there already.
    void Move(double x, double y) {
        QTest::mouseMove(Picture1(), At(x, y) + QPoint(1, 1));
        QTest::mouseMove(Picture1(), At(x, y));
    }
    void Drag(double x1, double y1, double x2, double y2) {
        QTest::mousePress(Picture1(), Qt::LeftButton, {}, At(x1, y1));
        QTest::mouseMove(Picture1(), At((x1 + x2) / 2, (y1 + y2) / 2));
        QTest::mouseMove(Picture1(), At(x2, y2));
        QTest::mouseRelease(Picture1(), Qt::LeftButton, {}, At(x2, y2));
    }

    int Node(double x, double y) {
        project.Design_Node_X.Add(x);
        project.Design_Node_Y.Add(y);
        return ++project.Num_Design_Nodes;
    }
    int Macro(std::array<int, 4> corners) {
        Macro_Record m;
        for (int k = 1; k <= 4; ++k) m.Corner[k] = corners[k - 1];
        return project.Num_Macros = project.Macros.Add(m);
    }
    /// Two macros side by side, sharing the side x = 500 [mm].
    void Two_Macros() {
        for (auto [x, y] : {std::pair{200, 200}, {500, 200}, {500, 600}, {200, 600}, {800, 200}, {800, 600}})
            Node(x, y);
        Macro({1, 2, 3, 4});
        Macro({2, 5, 6, 3});
        Design().Redraw();
    }
    std::pair<double, double> Place(int node) const {
        return {project.Design_Node_X[node], project.Design_Node_Y[node]};
    }
    QString Status(int field) const { return main->workdata[field]->text(); }
};
