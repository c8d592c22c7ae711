#pragma once
// The material viewer: the database's materials, the tab strips of their law
// families, the plot and text pictures, the model parameters and two input
// boxes. Every change of selection runs one dispatch, which shows the view of
// the current tabs; the viewer follows each read of the database.

#include <QScrollArea>
#include <array>
#include <vector>

#include "base/change_events.h"
#include "materials/material_view.h"
#include "materials/view_selection.h"
#include "plot/graph.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture.h"
#include "ui/tabs.h"

class frmMatView : public Form {
    Q_OBJECT
public:
    frmMatView();

    /// Fills the list, selects the first material and places the window.
    void Set_MatViewer();
    /// The dispatch: the view of the selected material and the current tabs.
    void List1_Click();
    /// Stores the plot picture in a file the user chooses.
    void Plot_Picture_Click();

    QLabel* Label1;             // "Available Materials:"
    List_Box* List1;
    Tabs* SSTab1;               // the property class
    Tabs *SSTab2, *SSTab3, *SSTab4, *SSTab5, *SSTab6, *SSTab7, *SSTab8, *SSTab9;
    Picture* Picture1;          // the curves
    QLabel* Label9;             // a formula or note inside the plot
    QScrollArea* Picture2_Area; // the text picture's view, scrolling when its lines need more room
    Picture* Picture2;          // the text lines and sheets
    QWidget* Frame4;            // model parameters
    QLabel* Label6;             // "Model Parameters:"
    std::array<QLabel*, 6> Label5;
    QWidget* Frame5;            // input boxes
    QLabel* Label4;             // "Variables:"
    std::array<QLabel*, 2> Label7;
    std::array<Text_Box*, 2> Text1;

    // The viewer's state while it is loaded.
    int Viewed_Material = 0;
    Viewer_Inputs Inputs;
    Input_Mode Mode = Input_Mode::Plain;
    Tab_Enabling Enabled;
    /// What the last dispatch shows.
    const Material_View& Shown_View() const { return shown_; }
    /// Where the last curve's frame, labels and texts stand [pixels].
    const Graph_Layout& Shown_Layout() const { return shown_layout_; }

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Viewer_Tabs Read_Tabs() const;
    void Write_Tabs(const Viewer_Tabs& tabs);
    void Apply_Enabling();
    void Clear_Window();
    void Show_View(const Material_View& view);
    void Show_Text(const Material_View& view);
    void Show_Grid(const Creep_Grid& grid);
    void Text1_Enter(int box);
    void Materials_Read();
    std::vector<Tabs*> Strips() const;

    Material_View shown_;
    Graph_Layout shown_layout_;
    bool dispatching_ = false;
    std::vector<Subscription> changes_;
};

/// "MDV": loads the viewer, fills it and shows it.
void Show_Material_Viewer();
/// The main window's slots for the viewer.
void Connect_Material_Viewer();
