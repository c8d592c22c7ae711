#include "model/ui_texts.h"

namespace {

struct Entry {
    int Row;
    int Column;
    const char* Text;
};

constexpr Entry Form_Entries[] = {
    {2, 2, "Store data"},
    {3, 1, "Visible"}, {3, 2, "Rectangular grid"}, {3, 3, "Circular grid"}, {3, 4, "Snap and Mouse"},
    {4, 1, "Points"}, {4, 2, "Macros"}, {4, 3, "Borders"}, {4, 4, "Circuits"}, {4, 5, ""},
    {4, 6, "Rectangular grid"}, {4, 7, "Circular grid"}, {4, 8, "Frame"}, {4, 9, "Axes"},
};

// The grid labels that carry a length unit, with the unit left out.
constexpr Entry Length_Labels[] = {
    {5, 1, "X-min"}, {5, 2, "X-max"}, {5, 3, "X-increment"},
    {5, 4, "Y-min"}, {5, 5, "Y-max"}, {5, 6, "Y-increment"},
    {6, 1, "X center"}, {6, 2, "Y center"}, {6, 3, "Outer Radius"},
};

constexpr Entry Angle_Labels[] = {
    {6, 4, "Start angle [deg.]:"}, {6, 5, "End angle [deg.]:"}, {6, 6, "Increment [deg.]:"},
};

constexpr Entry Menu_Entries[] = {
    {1, 1, "&Project"}, {1, 2, "&Design"}, {1, 3, "&Loads"}, {1, 4, "&Results"}, {1, 5, "&Help"}, {1, 6, "&About"},
    {2, 1, "&New"}, {2, 2, "Change Work Directory"}, {2, 3, "&Open"}, {2, 4, "&Save"},
    {2, 5, "Save &as ..."}, {2, 6, "-"}, {2, 7, "&Exit"},
};

constexpr const char* Main_Toolbar_Tooltips[] = {
    "Open project", "Quit", "Project description", "Design Panel",
    "FE mesh generation", "Set runtime constants", "Compute", "Visualize computed distributions",
};

template <std::size_t N>
void Fill(Text_Table& table, const Entry (&entries)[N]) {
    for (const Entry& e : entries) table(e.Row, e.Column) = e.Text;
}

void Fill_Forms(UI_Texts& t) {
    t.Form_Texts = Text_Table(17, 9);
    Fill(t.Form_Texts, Form_Entries);
    Fill(t.Form_Texts, Angle_Labels);
}

void Fill_Menus(UI_Texts& t) {
    t.Menu_Texts = Text_Table(2, 7);
    Fill(t.Menu_Texts, Menu_Entries);
}

void Fill_Messages(UI_Texts& t) {
    t.Message_Texts.assign(8, "");
    t.Message_Texts[5] = "Error in data !";
}

void Fill_Tooltips(UI_Texts& t) {
    t.Tooltip_Texts = Text_Table(2, 11);
    t.Tooltip_Counts.assign(3, 0);
    int count = 0;
    for (const char* tip : Main_Toolbar_Tooltips) t.Tooltip_Texts(1, ++count) = tip;
    t.Tooltip_Counts[1] = count;
}

void Set_Length_Units(Text_Table& form_texts, bool si_units) {
    std::string unit = si_units ? " [mm]:" : " [in]:";
    for (const Entry& e : Length_Labels) form_texts(e.Row, e.Column) = e.Text + unit;
}

}  // namespace

UI_Texts::UI_Texts() {
    Fill_Forms(*this);
    Set_Length_Units(Form_Texts, true);
    Fill_Menus(*this);
    Fill_Messages(*this);
    Fill_Tooltips(*this);
}

void Fill_Form_Texts() {
    Fill_Forms(texts);
    Set_Length_Units(texts.Form_Texts, true);
}
void Fill_Menu_Texts() { Fill_Menus(texts); }
void Fill_Message_Texts() { Fill_Messages(texts); }
void Fill_Tooltip_Texts() { Fill_Tooltips(texts); }

void Set_Grid_Label_Units(bool si_units) { Set_Length_Units(texts.Form_Texts, si_units); }

const std::string& Error_In_Data_Text() { return texts.Message_Texts.at(5); }

UI_Texts texts;
