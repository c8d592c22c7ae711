#pragma once
// Captions, menu texts, tooltips and messages that the forms take from tables
// by fixed position (group, item). Index 0 of each dimension is spare.

#include <stdexcept>
#include <string>
#include <vector>

class Text_Table {
public:
    Text_Table(int rows, int columns) : columns_(columns + 1), texts_((rows + 1) * (columns + 1)) {}
    std::string& operator()(int row, int column) { return texts_.at(Index(row, column)); }
    const std::string& operator()(int row, int column) const { return texts_.at(Index(row, column)); }
    int Rows() const { return static_cast<int>(texts_.size()) / columns_ - 1; }
    int Columns() const { return columns_ - 1; }
    void Clear() { for (auto& text : texts_) text.clear(); }

private:
    std::size_t Index(int row, int column) const {
        if (row < 0 || row > Rows() || column < 0 || column >= columns_)
            throw std::out_of_range("Text_Table: no entry (" + std::to_string(row) + ", " + std::to_string(column) + ")");
        return static_cast<std::size_t>(row * columns_ + column);
    }
    int columns_;
    std::vector<std::string> texts_;
};

/// The tables, filled from the start so that a program without windows has its messages.
struct UI_Texts {
    UI_Texts();
    Text_Table Form_Texts{17, 9};
    Text_Table Menu_Texts{2, 7};
    std::vector<std::string> Message_Texts = std::vector<std::string>(8);
    Text_Table Tooltip_Texts{2, 11};
    std::vector<int> Tooltip_Counts = std::vector<int>(3);
};

extern UI_Texts texts;

void Fill_Form_Texts();
void Fill_Menu_Texts();
void Fill_Message_Texts();
void Fill_Tooltip_Texts();

/// Puts the grid labels of the drawing aids into the unit system shown.
void Set_Grid_Label_Units(bool si_units);

/// The message of a failed project save or open.
const std::string& Error_In_Data_Text();
