#pragma once
// The result panel: the picture of the shown quantity at the shown storage of
// the shown result set, and the toolbar that stores it, zooms, steps through
// the storages, plays them as a movie, jumps to the storage of an extreme or
// of a chosen time, picks evolution points, starts a line cut, chooses the
// result set and resets the panel. The mouse on the picture reads out the
// value under it, drags the zoom rectangle or the cut line, and picks points.

#include <string>
#include <vector>

#include "base/change_events.h"
#include "ui/controls.h"
#include "ui/form.h"

class Picture;
class Toolbar;
struct Result_Marks;

class frmResA : public Form {
    Q_OBJECT
public:
    frmResA();

    Toolbar* Toolbar1;  // the fourteen commands; a click presses one and releases the others
    Toolbar* Toolbar2;  // opens the evolution plot; shown once points or supports are picked
    QWidget* Client;    // below the toolbars: the picture and Command1
    Picture* Picture1;  // the result picture, in pixels
    Button* Command1;   // "file": evolution points or supports from a text file
    QLabel* lblScal;    // the read-out under the mouse
    QLabel* Spot;       // the point that the read-out belongs to

    /// The highest-numbered element around the mouse position into Selected_Item.
    void Element_Selected(bool& found);
    /// After the evolution plot: the shown storage read back and drawn again.
    void Plot_Actual_State();
    /// The mesh support nearest to the mouse position and the text of its reaction.
    void Reaction_Label(int& support, std::string& text);

    /// Reads a storage for the shown quantity and draws it. A storage outside
    /// those stored changes nothing; a quantity that is not read only moves the storage.
    void Show_Storage(int storage);
    /// Draws the shown quantity from what was read last.
    void Plot_Shown();
    void Release_Buttons();
    /// The evolution button and the import button, which only the pick mode of "History1" shows.
    void Hide_Pick_Buttons();
    /// Cuts the mesh with the cut line and draws the line-cut graph.
    void Cut_The_Mesh();
    void Show_Line_Cut_Window(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void Toolbar1_ButtonClick(int index);
    void Toolbar2_ButtonClick();
    void Command1_Click();
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Picture1_MouseUp(int Button, int Shift, double X, double Y);

    void Movie();
    void Specific();
    void Show_Extreme(bool maximum);
    void History1();
    void Linecut();
    void Select();
    void Reset();
    void Mark(double x, double y, int number, int width);

    void World_Position(double x, double y);
    void Read_Out(double x, double y);
    void Hide_Read_Out();
    void Place_Read_Out(int left, int bottom, const std::string& text);
    Result_Marks Marks() const;

    bool Picking_Points() const;
    /// A result set was read: the tabs show it again, and a newly chosen set shows in both windows.
    void Show_Set_Read(bool chosen);
    double zoom_x1_ = 0, zoom_y1_ = 0;  // the first corner of the zoom drag [picture units]
    Subscription units_;
    Subscription evolution_;
    std::vector<Subscription> requests_;  // of the tabs, the storage list and the set list
};
