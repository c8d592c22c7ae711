// Times the result windows on the stored results of a saved project, as a
// user meets them: opening the results, reading a stored step, the contour
// picture, stepping through the storages, the read-out under the mouse, a line
// cut dragged across the section, and the evolution plot of picked points.
// Each figure is the mean over its repeats, in milliseconds, with the ratio to
// reading one stored step of the shown quantity in the same run.
//
//   bench_result_windows PROJECT.QIM [WIDTH HEIGHT] [--pictures FOLDER]
//
// With a folder, the contour pictures of the last storage are written there
// as PNG files, to compare the pictures of two builds pixel for pixel.
// The project's results lie beside it (run it first with run_project). The
// windows are drawn offscreen unless a display is chosen.
#include <QApplication>
#include <QMouseEvent>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/console_host.h"
#include "compute/point_values.h"
#include "compute/result_files.h"
#include "compute/result_format.h"
#include "compute/result_quantities.h"
#include "compute/step_results.h"
#include "model/defaults.h"
#include "model/project.h"
#include "model/results_state.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/result_plot.h"
#include "results/evolution.h"
#include "results/forms/frmHis.h"
#include "results/forms/frmLineCut.h"
#include "results/forms/frmResA.h"
#include "results/forms/result_panels.h"
#include "results/line_cut.h"
#include "results/region_outline.h"
#include "results/result_picking.h"
#include "shell/project_io.h"
#include "ui/picture.h"
#include "ui/qt_host.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Ms_Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The mean time of one action over its repeats, with the events it posted delivered [ms].
double Mean_Ms(int repeats, const std::function<void(int)>& action) {
    auto start = Clock::now();
    for (int i = 0; i < repeats; ++i) action(i);
    QApplication::processEvents();
    return Ms_Since(start) / repeats;
}

double reference_ms = 1;  // one stored step of the shown quantity read

void Report(const char* what, int repeats, double ms) {
    std::printf("%-46s %6d %10.3f %8.2f\n", what, repeats, ms, ms / reference_ms);
    std::fflush(stdout);
}

void Send_Mouse(Picture* picture, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, picture->mapToGlobal(at), button, held, {});
    QCoreApplication::sendEvent(picture, &event);
}

/// A point of the picture on a diagonal across the section, i of n.
QPointF Across(Picture* picture, int i, int n, double from = 0.15, double to = 0.75) {
    double s = from + (to - from) * (i % n) / std::max(1, n - 1);
    return {s * picture->width(), (1 - s) * picture->height()};
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path pictures;
    if (args.size() >= 2 && args[args.size() - 2] == "--pictures") {
        pictures = args.back();
        args.resize(args.size() - 2);
    }
    if (args.size() != 1 && args.size() != 3) {
        std::fprintf(stderr, "usage: bench_result_windows PROJECT.QIM [WIDTH HEIGHT] [--pictures FOLDER]\n");
        return 2;
    }
    int width = args.size() == 3 ? std::atoi(args[1].c_str()) : 1200;
    int height = args.size() == 3 ? std::atoi(args[2].c_str()) : 900;
    Console_Host console;
    Set_Host(&console);
    Init_Program();
    if (!Read_Project(fs::absolute(args[0]))) return 1;
    // The grid over the whole section, as a user sets it to see the section whole.
    if (project.Num_Nodes > 0) {
        view.Grid_X_Min = view.Grid_X_Max = project.Nodes[1].X;
        view.Grid_Y_Min = view.Grid_Y_Max = project.Nodes[1].Y;
        for (int i = 2; i <= project.Num_Nodes; ++i) {
            view.Grid_X_Min = std::min(view.Grid_X_Min, project.Nodes[i].X);
            view.Grid_X_Max = std::max(view.Grid_X_Max, project.Nodes[i].X);
            view.Grid_Y_Min = std::min(view.Grid_Y_Min, project.Nodes[i].Y);
            view.Grid_Y_Max = std::max(view.Grid_Y_Max, project.Nodes[i].Y);
        }
    }
    view.Zoom_Active = false;
    auto Save = [&](Picture* shown, const std::string& name) {
        if (pictures.empty()) return;
        fs::create_directories(pictures);
        shown->Image().save(QString::fromStdString((pictures / (name + ".png")).string()));
    };
    Qt_Host windows;
    Set_Host(&windows);
    Connect_Result_Windows();
    Prepare_Result_Panels();
    // The size a panel has on a screen of its own, before the results are shown in it.
    Load_Form<frmResA>().resize(width, height);

    std::printf("%d elements, %d nodes, panel %d x %d\n", project.Num_Elements, project.Num_Nodes, width, height);
    auto start = Clock::now();
    if (Show_Result_Panels() != Results_Outcome::Shown) {
        std::fprintf(stderr, "the results could not be shown\n");
        return 1;
    }
    QApplication::processEvents();
    double open_ms = Ms_Since(start);
    frmResA& panel = *Loaded_Form<frmResA>();
    Picture* picture = panel.Picture1;
    int storages = results.Num_Storages;
    std::printf("%d storages; mechanics %s; picture %d x %d\n\n", storages, project.Mech_Included ? "on" : "off",
                picture->width(), picture->height());
    std::printf("%-46s %6s %10s %8s\n", "", "times", "ms", "ratio");

    // A stress when the run has them, else the temperature.
    int quantity = project.Mech_Included ? 13 : 1;
    const Result_Quantity_Row* row = Quantity_Row(quantity);
    results.Result_Quantity = quantity;
    reference_ms = Mean_Ms(2 * storages, [&](int i) {
        Read_Step_Results(project, row->Source.Channel, i % storages + 1, 1);
    });
    Report("read a stored step (the ratios' unit)", 2 * storages, reference_ms);
    Report("open the results and show the first", 1, open_ms);
    Report("open the set and check it", 3, Mean_Ms(3, [&](int) {
               Open_All_Result_Files(project);
               Read_Results_Header(project, 1);
           }));
    Report("read its header again, as for other units", 3,
           Mean_Ms(3, [&](int) { Read_Results_Header(project, 1); }));
    panel.Show_Storage(storages);
    Report("the material outline", 10, Mean_Ms(10, [&](int) { Material_Outline(Shown_Time()); }));
    std::vector<int> shown = {1};
    if (quantity != 1) shown.push_back(quantity);
    if (project.Mech_Included) shown.insert(shown.end(), {20, 21});  // the deformed mesh and the reactions
    for (int q : shown) {
        results.Result_Quantity = q;
        panel.Show_Storage(storages);
        std::string what = std::string("picture of ") + Quantity_Row(q)->Name;
        Report(what.c_str(), 10, Mean_Ms(10, [&](int) { panel.Plot_Shown(); }));
        Save(picture, "contours_" + std::to_string(q));
        what = std::string("a storage read and drawn, ") + Quantity_Row(q)->Name;
        Report(what.c_str(), storages, Mean_Ms(storages, [&](int i) { panel.Show_Storage(i + 1); }));
        if (!pictures.empty())
            for (int i = 1; i <= storages; ++i) {
                panel.Show_Storage(i);
                Save(picture, "storage_" + std::to_string(i) + "_of_" + std::to_string(q));
            }
    }

    results.Result_Quantity = quantity;
    panel.Show_Storage(storages);
    const int moves = 200;
    Report("mouse moves over the picture", moves, Mean_Ms(moves, [&](int i) {
               Send_Mouse(picture, QEvent::MouseMove, Across(picture, i, moves), Qt::NoButton, Qt::NoButton);
           }));
    Send_Mouse(picture, QEvent::MouseButtonPress, Across(picture, 0, moves), Qt::LeftButton, Qt::LeftButton);
    Report("mouse moves with the read-out", moves, Mean_Ms(moves, [&](int i) {
               Send_Mouse(picture, QEvent::MouseMove, Across(picture, i, moves), Qt::NoButton, Qt::LeftButton);
           }));
    Send_Mouse(picture, QEvent::MouseButtonRelease, Across(picture, moves - 1, moves), Qt::LeftButton, Qt::NoButton);

    // A free cut dragged across the section, as the direction dialog leaves it.
    results.Cut_Option = 2;
    results.Line_Cut_Mode = true;
    results.Cut_Stage = 1;
    panel.Show_Line_Cut_Window(true);
    QPointF cut_start(0.1 * picture->width(), 0.5 * picture->height());
    Send_Mouse(picture, QEvent::MouseButtonPress, cut_start, Qt::LeftButton, Qt::LeftButton);
    const int drags = 100;
    Report("line cut dragged, a move", drags, Mean_Ms(drags, [&](int i) {
               QPointF to(cut_start.x() + (0.2 + 0.6 * i / drags) * picture->width(),
                          cut_start.y() - 0.3 * picture->height() * i / drags);
               Send_Mouse(picture, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
           }));
    Send_Mouse(picture, QEvent::MouseButtonRelease, {0.8 * picture->width(), 0.25 * picture->height()},
               Qt::LeftButton, Qt::NoButton);
    std::printf("    the cut crosses %d elements\n", results.Num_Linecut_Pieces);
    Report("the cut's intersections alone", 20, Mean_Ms(20, [&](int) { Determine_Intersections(); }));
    Report("contour picture with the cut shown", 10, Mean_Ms(10, [&](int) { panel.Plot_Shown(); }));
    Save(picture, "contours_with_cut");
    Save(Loaded_Form<frmLineCut>()->Picture1, "line_cut");
    Report("a storage read and drawn, with the cut", storages,
           Mean_Ms(storages, [&](int i) { panel.Show_Storage(i + 1); }));

    // Ten points picked on the diagonal.
    results.History_Points.Clear();
    for (int p = 1; p <= 10; ++p) {
        int n = static_cast<int>(std::lround(std::sqrt(project.Num_Elements)));
        int e = std::min(project.Num_Elements, (p * n / 11) * n + p * n / 11 + 1);
        Element_Point found{e, 0.1, -0.2};
        results.History_Points.Add(History_Point{e, found.Xi, found.Eta, Element_Local_X(project, e, found.Xi, found.Eta),
                                                 Element_Local_Y(project, e, found.Xi, found.Eta)});
    }
    results.Num_History_Points = results.History_Points.Count();
    Report("evolution of 10 points read", 3,
           Mean_Ms(3, [&](int) { Read_Evolution(quantity, false, [] { return true; }); }));
    frmHis& evolution = Load_Form<frmHis>();
    evolution.resize(900, 700);
    evolution.Show();
    Report("evolution plot read and drawn", 3, Mean_Ms(3, [&](int) { evolution.Plot_Raster(); }));
    Save(evolution.Picture1, "evolution");
    Picture* curves = evolution.Picture1;
    Send_Mouse(curves, QEvent::MouseButtonPress, {curves->width() / 2.0, curves->height() / 2.0}, Qt::LeftButton,
               Qt::LeftButton);
    Report("mouse moves with the evolution read-out", moves, Mean_Ms(moves, [&](int i) {
               Send_Mouse(curves, QEvent::MouseMove, Across(curves, i, moves), Qt::NoButton, Qt::LeftButton);
           }));
    Send_Mouse(curves, QEvent::MouseButtonRelease, {curves->width() / 2.0, curves->height() / 2.0}, Qt::LeftButton,
               Qt::NoButton);
    return 0;
}
