#include "result_case.h"

#include <QGuiApplication>

#include "compute/project_run.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/run_state.h"
#include "model/view_transform.h"
#include "plot/result_plot.h"
#include "results/contour_bands.h"
#include "results/forms/frmMatK.h"
#include "results/forms/frmResA.h"
#include "results/forms/frmStep.h"
#include "results/forms/frmresB.h"
#include "results/forms/result_panels.h"
#include "shell/project_io.h"
#include "ui/controls.h"
#include "ui/picture.h"
#include "ui/toolbar.h"

namespace fs = std::filesystem;

struct One_Circuit::Saved {
    Project_State Project = project;
    Run_State Run = run;
};

One_Circuit::One_Circuit(int pipes) : saved_(std::make_unique<Saved>()) {
    project.Num_Circuits = 1;
    project.Circuits.Reset(1);
    project.Circuits[1].Num_Pipes = pipes;
    run.Circuit_States.Reset(1);
}

One_Circuit::~One_Circuit() {
    project = saved_->Project;
    run = saved_->Run;
    results.Cool_Circuit = 0;
}

void One_Circuit::Add_Records(int count, double dt) {
    int sections = project.Circuits[1].Num_Pipes + 2;
    for (int i = 1; i <= count; ++i) {
        Circuit_Output record;
        record.Time = dt * i;
        record.Section_Temperature.Reset(sections);
        run.Circuit_States[1].Outputs.Add(record);
    }
}

std::unique_ptr<Scripted_Host> Result_Case::host;
std::unique_ptr<Test_Folder> Result_Case::folder;
fs::path Result_Case::previous_folder;
Settings_State Result_Case::saved_settings;

void Result_Case::Run_Case(bool two_sets) {
    previous_folder = fs::current_path();
    saved_settings = settings;
    host = std::make_unique<Scripted_Host>();
    Set_Host(host.get());
    folder = std::make_unique<Test_Folder>();
    Init_Program();
    fs::copy_file(Test_Data("wall_on_slab.QIM"), *folder / "wall_on_slab.QIM");
    fs::copy_file(Test_Data("wall_on_slab.txt"), *folder / "wall_on_slab.txt");
    ASSERT_TRUE(Read_Project(*folder / "wall_on_slab.QIM"));
    if (two_sets) {
        // The second set casts the wall of the old concrete: no heat of hydration there.
        project.Variants_Enabled = true;
        project.Num_Variants = 2;
        project.Variant_Materials = List<int>(2);
        project.Variant_Materials[1] = 2, project.Variant_Materials[2] = 1;
        run.Replaced_Elements.Reset(project.Num_Elements);
        for (int e = 1; e <= project.Num_Elements; ++e)
            run.Replaced_Elements[e] = project.Elements[e].Material == "Young concrete";
    }
    ASSERT_EQ(Run_Project_Computation(folder->Path()), 0) << (host->Messages.empty() ? "" : host->Messages[0].Text);
    host->Clear();
    Prepare_Result_Panels();
}

void Result_Case::TearDownTestSuite() {
    Unload_Form<frmresB>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Set_Host(nullptr);
    host.reset();
    folder.reset();
    fs::current_path(previous_folder);
    settings = saved_settings;
}

void Result_Case::SetUp() {
    settings.SI_Units = true;
    view.Zoom_Active = false;
    ASSERT_EQ(Show_Result_Panels(), Results_Outcome::Shown);
    panel = Loaded_Form<frmResA>();
    tabs = Loaded_Form<frmresB>();
    ASSERT_TRUE(panel && tabs);
    host->Clear();
}

void Result_Case::TearDown() {
    Unload_Form<frmStep>();
    Unload_Form<frmMatK>();
    Unload_Form<frmResA>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    results.History_Points.Clear();
    results.History_Supports.Clear();
    results.Num_History_Points = results.Num_History_Supports = 0;
    results.Line_Cut_Shown = false;
}

void Result_Case::Click(Toolbar* toolbar, int index) {
    QWidget* button = toolbar->Button_Widget(index);
    ASSERT_TRUE(button && button->isVisible()) << toolbar->Key(index).toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

void Result_Case::Type(NumberBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

QRgb Result_Case::Colour_At(double x, double y) {
    Fit_Result_View(*panel->Picture1);
    const QImage& image = panel->Picture1->Image();
    double ratio = image.devicePixelRatio();
    return image.pixel(static_cast<int>(Picture_X(x) * ratio), static_cast<int>(Picture_Y(y) * ratio));
}

QRgb Result_Case::Band_Colour(double value, int slot) {
    Color c = settings.Band_Colors[Band_Of(value, results.Scale_Min[slot], results.Scale_Max[slot])];
    return qRgb(Red_Of(c), Green_Of(c), Blue_Of(c));
}

void Result_Case::Element_Centre(int element, double& x, double& y) {
    x = y = 0;
    for (int k = 1; k <= 4; ++k) {
        const Node_Record& n = project.Nodes[project.Elements[element].Corner[static_cast<std::size_t>(k)]];
        x += n.X / 4, y += n.Y / 4;
    }
}
