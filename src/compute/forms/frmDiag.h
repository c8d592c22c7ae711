#pragma once
// The run window: the button that starts a run and asks it to stop, the
// mechanics switch, the scan options that choose which quantities are
// plotted, the circuit whose cooling data are plotted, the progress lines the
// run writes, and thirteen small diagnostic pictures, at most eight of them
// shown at a time in eight slots. Each plots, over the steps computed so far,
// the largest and the smallest value over the mesh of one quantity.

#include <QPoint>
#include <QSize>
#include <array>
#include <chrono>
#include <vector>

#include "base/change_events.h"
#include "plot/graph.h"

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture.h"

class QGroupBox;

inline constexpr int Num_Diag_Pictures = 13;
inline constexpr int Num_Diag_Slots = 8;

class frmDiag : public Form {
    Q_OBJECT
public:
    frmDiag();

    /// Places the shown pictures and writes their values for diagnostic index
    /// (1 for the initial state, s + 1 after step s). Their graphs are redrawn
    /// at most once a Repaint_Interval while a run steps on; a call for an index
    /// not past the last one draws at once.
    void Update_Diagnostics(int index);
    /// Draws what the last calls left undrawn: the picture at a run's end, or
    /// while the run waits for the user.
    void Flush_Diagnostics();
    /// How often a person can follow the curves; zero draws every call.
    std::chrono::milliseconds Repaint_Interval{250};
    /// What "Compute" does to the window before it shows it: all pictures
    /// hidden, the cooling option and the circuit list as the circuits are, and
    /// the mechanics switch as the project has it.
    void Prepare_Run_Window();

    QGroupBox* Frame1;
    QLabel* Label1;                                 // " Actions:"
    Button* Command2;                               // "Start computations" / "Stop computations"
    Check_Box* Check2;                              // "Mechanical analysis included"
    QLabel* Label4;                                 // "Scan options:"
    std::array<Check_Box*, 6> Check1;               // thermal and hygral pictures; 5 "Cooling"
    QGroupBox* Frame5;                              // the mechanical options, while mechanics are in
    std::array<Check_Box*, 5> Check3;               // mechanical pictures
    QGroupBox* Frame4;                              // the circuit of the cooling pictures
    QLabel* Label11;
    Combo_Box* Combo1;
    QGroupBox* Frame2;
    QLabel* Label2;                                 // "Step " s " of " N
    QLabel* Label3;                                 // "Number of data storages: " n
    QLabel* Label12;                                // "Number of iterations: " n
    QWidget* Pictures;                              // where the slots are
    std::array<Picture*, Num_Diag_Pictures> Picture1;
    std::array<QLabel*, Num_Diag_Pictures> Label5;  // title
    std::array<QLabel*, Num_Diag_Pictures> Label6;  // "Time [ hours]"
    std::array<QLabel*, Num_Diag_Pictures> Label7;  // largest value so far
    std::array<QLabel*, Num_Diag_Pictures> Label8;  // smallest value so far
    std::array<QLabel*, Num_Diag_Pictures> Label9;  // time of the last step
    std::array<QLabel*, Num_Diag_Pictures> Label10; // "0"

    /// The design places of pictures 0 to 7 [pixels in Pictures]; pictures 8
    /// to 12 are designed over slots 0 to 4.
    std::array<QPoint, Num_Diag_Slots> Slots;
    QSize Natural_Picture;  // a picture's size where the room allows it [pixels]

    /// Where picture p's last graph went.
    const Graph_Layout& Picture_Layout(int p) const { return layouts_[p]; }

protected:
    void Close_Box() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command2_Click();
    void Check2_Click();
    void Combo1_Click();
    void Set_Titles();
    /// The slots in the room the window has; every picture goes to its design place.
    void Arrange_Slots();
    /// The values of picture p at index, and its graph drawn when due.
    void Draw_Picture(int p, int index, bool due);
    void Plot_Diag_Curve(int p, int index);
    void Listen_To_Run();

    std::array<Graph_Layout, Num_Diag_Pictures> layouts_;
    std::array<int, Num_Diag_Pictures> undrawn_{};  // the index a picture still has to show; 0 none
    std::chrono::steady_clock::time_point last_draw_{};
    int last_index_ = 0;
    std::vector<Subscription> changes_;
};
