#pragma once
// A table of text cells addressed as the forms address it: rows and columns
// from 0, the fixed first row and column (the headers) included. Cells are
// edited through a floating editor, a box that the form places over the
// current cell and that stays with that cell when the table scrolls.

#include <QTableWidget>

class QLabel;

class Grid : public QTableWidget {
    Q_OBJECT
public:
    Grid(QWidget* parent, const QString& name);

    /// rows and cols count the fixed rows and column; fixed_rows is 0 to 2 (two
    /// header rows share the header, a line each), fixed_cols 0 or 1.
    void Set_Size(int rows, int cols, int fixed_rows = 1, int fixed_cols = 1);
    int Rows() const { return rowCount() + fixed_rows_; }
    int Cols() const { return columnCount() + fixed_cols_; }
    void Set_Rows(int rows);
    int Fixed_Rows() const { return fixed_rows_; }
    int Fixed_Cols() const { return fixed_cols_; }

    QString Text_Matrix(int row, int col) const;
    void Set_Text_Matrix(int row, int col, const QString& text);
    void Set_Cell_Color(int row, int col, const QColor& color);
    /// Empties every cell but the headers, colours included.
    void Clear_Cells();
    void Set_Col_Width(int col, int twips);
    void Set_Col_Alignment(int col, Qt::Alignment alignment);

    /// The current cell, a non-fixed one.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void Set_Row_Col(int row, int col);

    /// The floating editor, a child of the grid's viewport.
    void Set_Editor(QWidget* editor);
    QWidget* Editor() const { return editor_; }
    /// Puts the editor over the current cell and shows it; it stays with that
    /// cell until it is placed again.
    void Place_Editor();
    void Hide_Editor();
    /// The current cell's place in the viewport.
    QRect Cell_Rect(int row, int col) const;

signals:
    /// The user clicked a cell, which is now the current one.
    void Click();
    /// The current cell changed, by the user or from code.
    void Row_Col_Change();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Follow_Cell();
    QTableWidgetItem* Cell(int row, int col);
    int fixed_rows_ = 1;
    int fixed_cols_ = 1;
    int row_ = 1;
    int col_ = 1;
    QWidget* editor_ = nullptr;
    int editor_row_ = 1;
    int editor_col_ = 1;
    bool editor_shown_ = false;
    QString corner_;
    QLabel* corner_label_ = nullptr;  // the corner's caption, over the corner button
};
