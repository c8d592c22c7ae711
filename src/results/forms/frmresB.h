#pragma once
// The result tabs beside the result panel: categories of result quantities,
// each with its sub-tabs, and a page per quantity. Choosing a page makes its
// quantity the shown one: the shown storage is read for it and drawn in the
// panel, and the page shows the quantity's extremes over the computed period
// and its two scale values, which may be typed.

#include <map>
#include <vector>

#include "base/change_events.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/number_box.h"
#include "ui/tabs.h"

struct Result_Quantity_Row;

class frmresB : public Form {
    Q_OBJECT
public:
    frmresB();

    Tabs* SSTab1;  // 0 "Physics" ... 10 "D.o.h"
    Tabs* SSTab2;  // Physics: temperature, humidity, moisture content
    Tabs* SSTab3;  // Maturity
    Tabs* SSTab4;  // Mech. Prop.
    Tabs* SSTab5;  // Displacements
    Tabs* SSTab6;  // Stresses
    Tabs* SSTab7;  // Interfaces
    Tabs* SSTab8;  // Reinforcement

    // The control arrays of the quantity pages, by index.
    std::map<int, QLabel*> Label1, Label2;   // the lines of the extremes
    std::map<int, NumberBox*> Text1, Text2;  // the scale's maximum and minimum
    NumberBox* Text3;                        // the ft factor, on the tensile-strength page
    Check_Box* Check1;                       // "Undeformed mesh visible"
    QLabel* Label7;                          // the deformed-mesh scale's unit
    List_Box* List1;                         // the cooling circuits
    Button* Command1;                        // "Store results in a file"

    /// Shows the category of SSTab1's current tab: its first page.
    void SSTab1_Click(int PreviousTab);
    /// Shows the category of the current tab: its first page, or the page its own tabs stand on.
    void Show_Main_Tab(bool first_page);
    /// The main tab strip stands on "Reactions": the evolution tools work on supports.
    bool On_Reactions_Tab() const;
    /// The deformed-mesh scale box shows Scale_Max(20) again.
    void Show_Deformed_Scale();

private:
    void SSTab2_Click(int PreviousTab);
    void SSTab3_Click(int PreviousTab);
    void SSTab4_Click(int PreviousTab);
    void SSTab5_Click(int PreviousTab);
    void SSTab6_Click(int PreviousTab);
    void SSTab7_Click(int PreviousTab);
    void SSTab8_Click(int PreviousTab);
    void Sub_Tab_Click(int control, Tabs* tabs);
    void Check1_Click();
    void Text1_Accepted(int Index, double value);
    void Text2_Accepted(int Index, double value);
    void Text3_Accepted(double value);
    /// The ft factor in Text3 and in the line-cut window's box.
    void Show_Ft_Factor();

    QWidget* Make_Page(QWidget* parent, const Result_Quantity_Row& row);
    QWidget* Make_Deformed_Page(QWidget* parent, const Result_Quantity_Row& row);
    QWidget* Make_Cooling_Page(QWidget* parent);
    void Fill_Page(const Result_Quantity_Row& row, bool focus);
    void Fill_Deformed_Page(const Result_Quantity_Row& row);
    void Fill_Cooling_Tab();
    void List1_Click();
    void Set_Box(NumberBox* box, int width, int decimals, double value);
    Tabs* Sub_Tabs(int main_tab) const;
    std::vector<Subscription> requests_;  // of the line-cut window and the evolution plot
};

/// After a switch of units while results are on hand: reads the header again
/// in the new units and shows the current tab again.
void Reread_Result_Header();
/// Reread_Result_Header while the main toolbar offers the results.
void Reread_Offered_Result_Header();
