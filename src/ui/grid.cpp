#include "ui/grid.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <stdexcept>

#include "ui/form.h"

Grid::Grid(QWidget* parent, const QString& name) : QTableWidget(parent) {
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Grid::Follow_Cell);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &Grid::Follow_Cell);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row < 0 || col < 0) return;
        row_ = row + fixed_rows_;
        col_ = col + fixed_cols_;
        emit Row_Col_Change();
    });
    connect(this, &QTableWidget::cellClicked, this, &Grid::Click);
}

void Grid::Set_Size(int rows, int cols, int fixed_rows, int fixed_cols) {
    if (fixed_rows < 0 || fixed_rows > 2 || fixed_cols < 0 || fixed_cols > 1 || rows < fixed_rows || cols < fixed_cols)
        throw std::invalid_argument("Grid: bad size");
    fixed_rows_ = fixed_rows;
    fixed_cols_ = fixed_cols;
    horizontalHeader()->setVisible(fixed_rows >= 1);
    verticalHeader()->setVisible(fixed_cols == 1);
    setColumnCount(cols - fixed_cols);
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem(""));
    Set_Rows(rows);
}

void Grid::Set_Rows(int rows) {
    setRowCount(std::max(0, rows - fixed_rows_));
    for (int r = 0; r < rowCount(); ++r)
        if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem(""));
    row_ = std::clamp(row_, fixed_rows_, std::max(fixed_rows_, Rows() - 1));
    Follow_Cell();
}

QTableWidgetItem* Grid::Cell(int row, int col) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw std::out_of_range("grid " + objectName().toStdString() + ": no cell " + std::to_string(row) + ", " +
                                std::to_string(col));
    int r = row - fixed_rows_, c = col - fixed_cols_;
    if (r < 0 && c < 0) return nullptr;  // the corner
    if (r < 0) return horizontalHeaderItem(c);
    if (c < 0) return verticalHeaderItem(r);
    QTableWidgetItem* cell = item(r, c);
    if (!cell) {
        cell = new QTableWidgetItem;
        QVariant aligned = horizontalHeaderItem(c) ? horizontalHeaderItem(c)->data(Qt::UserRole) : QVariant();
        cell->setTextAlignment(aligned.isValid() ? Qt::Alignment(aligned.toInt()) : Qt::AlignLeft | Qt::AlignVCenter);
        setItem(r, c, cell);
    }
    return cell;
}

// With two fixed rows the header shows both, one line each.
constexpr int Header_Line_Role = Qt::UserRole + 1;

QString Grid::Text_Matrix(int row, int col) const {
    QTableWidgetItem* cell = const_cast<Grid*>(this)->Cell(row, col);
    if (cell && fixed_rows_ == 2 && row < 2 && col >= fixed_cols_) return cell->data(Header_Line_Role + row).toString();
    return cell ? cell->text() : corner_;
}

void Grid::Set_Text_Matrix(int row, int col, const QString& text) {
    QTableWidgetItem* cell = Cell(row, col);
    if (cell && fixed_rows_ == 2 && row < 2 && col >= fixed_cols_) {
        cell->setData(Header_Line_Role + row, text);
        cell->setText(cell->data(Header_Line_Role).toString() + "\n" + cell->data(Header_Line_Role + 1).toString());
    } else if (cell) {
        cell->setText(text);
    } else {
        corner_ = text;
        if (!corner_label_) {
            corner_label_ = new QLabel(this);
            corner_label_->setAlignment(Qt::AlignCenter);
            corner_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        corner_label_->setText(text);
        updateGeometries();
    }
}

void Grid::Set_Cell_Color(int row, int col, const QColor& color) {
    if (QTableWidgetItem* cell = Cell(row, col)) cell->setForeground(color);
}

void Grid::Clear_Cells() {
    clearContents();  // cells made again take their column's alignment
}

void Grid::Set_Col_Width(int col, int twips) {
    int width = Pixels(twips);
    if (col < fixed_cols_) verticalHeader()->setFixedWidth(width);
    else setColumnWidth(col - fixed_cols_, width);
    Follow_Cell();
}

void Grid::Set_Col_Alignment(int col, Qt::Alignment alignment) {
    if (col < fixed_cols_) return;
    int c = col - fixed_cols_;
    // Cells made later take the column's alignment from its header.
    if (QTableWidgetItem* header = horizontalHeaderItem(c))
        header->setData(Qt::UserRole, int(alignment | Qt::AlignVCenter));
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = item(r, c)) cell->setTextAlignment(alignment | Qt::AlignVCenter);
}

void Grid::Set_Row_Col(int row, int col) {
    if (row < fixed_rows_ || row >= Rows() || col < fixed_cols_ || col >= Cols())
        throw std::out_of_range("grid " + objectName().toStdString() + ": no current cell " + std::to_string(row) +
                                ", " + std::to_string(col));
    row_ = row;
    col_ = col;
    setCurrentCell(row - fixed_rows_, col - fixed_cols_);
}

QRect Grid::Cell_Rect(int row, int col) const {
    return visualRect(model()->index(row - fixed_rows_, col - fixed_cols_));
}

void Grid::Set_Editor(QWidget* editor) {
    editor_ = editor;
    editor_->setParent(viewport());
    editor_->hide();
    editor_shown_ = false;
}

void Grid::Place_Editor() {
    if (!editor_) return;
    scrollTo(model()->index(row_ - fixed_rows_, col_ - fixed_cols_));
    editor_row_ = row_;
    editor_col_ = col_;
    editor_shown_ = true;
    Follow_Cell();
}

void Grid::Hide_Editor() {
    editor_shown_ = false;
    if (editor_) editor_->hide();
}

void Grid::Follow_Cell() {
    if (!editor_ || !editor_shown_) return;
    QRect cell = Cell_Rect(editor_row_, editor_col_);
    bool in_view = cell.isValid() && viewport()->rect().intersects(cell);
    if (in_view) editor_->setGeometry(cell);
    editor_->setVisible(in_view);
}

void Grid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    Follow_Cell();
}

void Grid::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!corner_label_) return;
    // The corner button draws no text of its own.
    bool shown = horizontalHeader()->isVisible() && verticalHeader()->isVisible();
    corner_label_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
    corner_label_->setVisible(shown && !corner_.isEmpty());
    corner_label_->raise();
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    Follow_Cell();
}
