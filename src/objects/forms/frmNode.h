#pragma once
// Every design node with its coordinates in a table, edited through a box that
// floats over the current cell. "Apply" and "OK" move every node to its row;
// whatever names a node by number follows it.

#include "base/list.h"
#include "ui/number_grid.h"
#include "ui/property_dialog.h"

class frmNode : public Property_Dialog {
    Q_OBJECT
public:
    frmNode();

    /// Fills the table from the design nodes, on the X cell of Actual_Node.
    void Set_Node_List();
    /// Places the editor on the current cell with the cell's stored value.
    void FlexA_Click();

    Number_Grid* FlexA;
    NumberBox* Text6;
    List<double> Node_X_Edit;  // [mm], nodes 1 to Num_Design_Nodes
    List<double> Node_Y_Edit;

protected:
    bool Store() override;
    void Stored(bool closing) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double& Edited(int row, int col) { return col == 1 ? Node_X_Edit[row] : Node_Y_Edit[row]; }
    void Show_Cell(int row, int col);
    void Fit_Columns();
    void Text6_Accepted(double x);
};
