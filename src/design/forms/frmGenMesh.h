#pragma once
// The mesh generation panel: the design with its mesh. A click on an element
// side splits its whole strip; the toolbar zooms, steps through the split
// history, cleans the mesh and fits the cooling circuits into it.

#include <vector>

#include "base/change_events.h"
#include "design/strip_split.h"
#include "ui/form.h"

class Picture;
class QLabel;
class Toolbar;

class frmGenMesh : public Form {
    Q_OBJECT
public:
    frmGenMesh();

    Picture* Picture1;  // the design with the mesh, in pixels
    QLabel* Label1;     // "Split this border after click", beside the mouse
    Toolbar* Toolbar1;  // "Zoomin" ... "Integrate"

    /// The history and integration buttons, and the main toolbar's run buttons, as the mesh allows.
    void Set_Toolbar();
    void Toolbar1_ButtonClick(const QString& key);
    void Redraw();
    /// The picture beside the toolbar, and the view fitted to it.
    void Place_Picture();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Picture1_MouseDown(int Button, int Shift, double X, double Y);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Picture1_MouseUp(int Button, int Shift, double X, double Y);
    /// The mouse point in mm, unsnapped for picking and snapped for the read-out.
    void Take_Mouse(double X, double Y);
    std::optional<Element_Side> Side_Under_Mouse() const;
    bool Zooming() const;

    bool zoom_corner_set_ = false;  // a left press in zoom mode set the first corner
    std::vector<Subscription> changes_;
};

/// Puts the mesh windows in the main window's slots for its workflow.
void Connect_Mesh_Windows();

/// The "Mesh" command's own steps: the mesh rebuilt from the macros, its
/// history replayed up to where it stood, and both mesh windows shown.
void Show_Mesh_Panel();
