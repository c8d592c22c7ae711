#pragma once
// The time-function editor: one function of one kind at a time, on the work
// copy editor.Function_Edit, as a constant, a periodic signal (an average and
// sine terms) or a table of points, with an optional cut-off, plotted as it is
// edited. "OK" and "Apply" copy the work copy into the kind's array at
// Function_Number; "Cancel" and the close box drop it.

#include "plot/graph.h"
#include "ui/number_grid.h"
#include "ui/property_dialog.h"

class Grid;
class Picture;
class QFrame;
class Up_Down;

class frmFunction : public Property_Dialog {
    Q_OBJECT
public:
    frmFunction();

    int Function_Number = 1;  // in the array of editor.Function_Kind

    /// Prepares the window for editor.Function_Kind, Function_Number and editor.Function_Edit.
    void Set_Function();
    /// Redraws the plot from the work copy.
    void Plot_Function_Frame();
    void Show_Constant_Function();
    /// The periodic panel at sine term k.
    void Show_Periodic_Function(int k);
    /// The points panel, rewritten from the work copy.
    void Fill_Point_Grid();
    /// Puts the cell editor over the grid's current cell.
    void FlexA_Click();
    /// "Read File": replaces the points by the pairs of a file the user picks.
    void Read_Points_File();

    int Function_Decimals() const { return decimals_; }
    /// Where the last drawing put the frame and its world units.
    const Graph_Layout& Plot_Layout() const { return layout_; }

    QLabel* Label15;   // title: the kind and the number
    Picture* Picture1;
    Option_Group* Option1;   // 0 "Constant", 1 "Periodical", 2 "Piecewise linear"
    Option_Group* Option2;   // cut-off: 1 "Yes", 0 "No"
    QFrame *Frame1, *Frame2, *Frame3, *Frame4;
    NumberBox* Text1;  // the constant
    NumberBox* Text2;  // the average
    NumberBox* Text4[3];  // amplitude, frequency [1/day], phase shift [hours] of the current term
    NumberBox* Text5;  // the cut-off
    Combo_Box* Combo1;  // the current sine term
    Up_Down* UpDown1;
    Button* Command4[2];  // "Add", "Delete" a sine term
    Number_Grid* FlexA;   // the points
    NumberBox* Text6;     // its cell editor
    Button* Command1;     // "Read File"
    Button* Command6[2];  // "Delete selected row", "Delete all but 2 rows"

protected:
    bool Store() override;

private:
    void Build_Constant_Panel();
    void Build_Periodic_Panel();
    void Build_Points_Panel();
    void Build_Cut_Off_Panel();
    void Set_Form(int index);
    void Option1_Click(int index);
    void Option2_Click(int index);
    void Term_Entered(int index, double shown);
    void Cell_Entered(double shown);
    void Delete_Points(int index);
    int Current_Term() const;
    void Set_Captions();

    int decimals_ = 0;
    Graph_Layout layout_;
    bool showing_ = false;  // a display procedure sets the options
    QLabel *Label4, *Label5, *Label6, *Label7, *Label11, *Label20;
};

/// Opens the editor on function number of the kind word, over the work copy
/// the caller has set; the caller shows it.
frmFunction& Open_Function_Editor(int number);
