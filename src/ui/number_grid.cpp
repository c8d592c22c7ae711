#include "ui/number_grid.h"

#include <QKeyEvent>
#include <algorithm>

Number_Grid::Number_Grid(QWidget* parent, const QString& name) : Grid(parent, name) {
    connect(this, &Grid::Click, this, &Number_Grid::Cell_Chosen);
}

void Number_Grid::Adopt_Editor(NumberBox* box, int first_col, int last_col) {
    box_ = box;
    first_col_ = first_col;
    last_col_ = last_col;
    box->installEventFilter(this);
    Set_Editor(box);
}

void Number_Grid::Go(int row, int col) {
    Set_Row_Col(row, col);
    emit Cell_Chosen();
}

void Number_Grid::Show_Editor() {
    Place_Editor();
    Focus_Editor();
}

void Number_Grid::Focus_Editor() {
    box_->setFocus();
    box_->Select_Whole_Text();
}

bool Number_Grid::Default_Arrow(int key, int& row, int& col) const {
    switch (key) {
        case Qt::Key_Left: col = std::max(col - 1, first_col_); break;
        case Qt::Key_Right: col = std::min(col + 1, last_col_); break;
        case Qt::Key_Up: row = std::max(row - 1, 1); break;
        case Qt::Key_Down:
            if (row >= Rows() - 1) return false;  // the box keeps its text
            ++row;
            break;
    }
    return true;
}

bool Number_Grid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        bool sideways = key == Qt::Key_Left || key == Qt::Key_Right;
        if ((sideways && first_col_ < last_col_) || key == Qt::Key_Up || key == Qt::Key_Down) {
            int row = Row(), col = Col();
            if (rule_ ? rule_(key, row, col) : Default_Arrow(key, row, col)) Go(row, col);
            return true;
        }
    }
    return Grid::eventFilter(watched, event);
}
