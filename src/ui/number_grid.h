#pragma once
// A grid whose cells are typed in one floating number box. A click or an
// arrow key makes a cell current and asks the dialog to fill the box for it;
// the dialog takes the box's Enter and says where the box goes next. What was
// typed without Enter is dropped when the box moves.
//
//     FlexA = new Number_Grid(this, "FlexA");
//     Text6 = new NumberBox(FlexA, "Text6", 8, 1, 1);
//     FlexA->Adopt_Editor(Text6, 1, 2);                                   // the columns typed in
//     connect(FlexA, &Number_Grid::Cell_Chosen, this, &frmNode::FlexA_Click);  // fills Text6, Show_Editor()
//     connect(Text6, &NumberBox::Accepted, this, &frmNode::Text6_Accepted);

#include <functional>

#include "ui/grid.h"
#include "ui/number_box.h"

class Number_Grid : public Grid {
    Q_OBJECT
public:
    Number_Grid(QWidget* parent, const QString& name);

    /// The box, a child of the grid, floats over the current cell, in columns
    /// first to last. With one column the left and right keys stay in the box.
    void Adopt_Editor(NumberBox* box, int first_col, int last_col);
    NumberBox* Number_Editor() const { return box_; }

    /// Where an arrow key sends the box from row and col; false keeps it where it is.
    /// By default left and right step within the columns, up stops at row 1,
    /// and down stops at the last row.
    using Arrow_Rule = std::function<bool(int key, int& row, int& col)>;
    void Set_Arrow_Rule(Arrow_Rule rule) { rule_ = std::move(rule); }

    /// Makes the cell current and asks the dialog to fill the box there.
    void Go(int row, int col);
    /// The box over the current cell, with the focus and its text selected.
    void Show_Editor();
    /// The focus in the box, its text selected.
    void Focus_Editor();

signals:
    /// A click, an arrow key or Go chose the current cell: the dialog fills the box for it.
    void Cell_Chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Default_Arrow(int key, int& row, int& col) const;

    NumberBox* box_ = nullptr;
    int first_col_ = 1, last_col_ = 1;
    Arrow_Rule rule_;
};
