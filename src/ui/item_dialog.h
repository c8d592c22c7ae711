#pragma once
// The base of the dialogs that show a numbered list of items of one kind with
// the current one in a work copy: macros, bars, interfaces, borders, supports,
// loads, circuits. The list holds the numbers 1 to Count; choosing one makes
// it current, fills the work copy and shows it. The dialog says what the list
// counts and how an item is loaded and shown, and places the list itself, or
// under a caption at the top.
//
//     frmMacroProp() : Item_Dialog("frmMacroProp", 1, "General Macro Properties") {
//         top->addWidget(List1, 0, 1);                 // the dialog's own place
//     }
//     int& Count() const override { return project.Num_Macros; }
//     int& Actual() const override { return editor.Actual_Macro; }
//     bool Load_Current() override { return Fill(editor.Macro_Edit, [] { ... }); }
//     void Show_Item() override { ... }
//     void Set_Macro_list() { Set_Items(); }        // the public filling procedure

#include "ui/property_dialog.h"

/// Fills a list with the numbers 1 to count and selects the current one, 1
/// when it names none; the selection raises the list's click, which shows the
/// item. False, with nothing filled, without items.
bool Fill_Item_List(List_Box* list, int count, int& actual);

class Item_Dialog : public Property_Dialog {
    Q_OBJECT
public:
    List_Box* List1;             // the items' numbers; its object name is the dialog's
    Button* Command3 = nullptr;  // "Delete selected support" or "Delete selected load"

protected:
    /// The list is made here, named list_name; the dialog places it.
    Item_Dialog(const QString& name, int form_number, const QString& caption, const QString& list_name = "List1");
    /// The list under its caption, at the top of the dialog, at most height high [twips].
    void Add_List_Row(const QString& list_caption, int height = 645);
    /// "Delete selected ..." and the button row, under the dialog's own rows.
    void Add_Delete_And_Buttons(const QString& caption);

    /// Fills the list and shows the current item. Without a current item the
    /// dialog unloads, or takes the first when Takes_First says so.
    void Set_Items();

    virtual int& Count() const = 0;
    virtual int& Actual() const = 0;
    /// Copies the current item into the work copy; false when it names none.
    virtual bool Load_Current() = 0;
    /// Shows what the boxes do not: options, frames, captions, lists.
    virtual void Show_Item() = 0;
    /// Removes the current item: the later ones move down, the array keeps its size.
    virtual bool Delete_Current() { return false; }
    /// The list is left for item next: false keeps the item shown.
    virtual bool Leave_Item(int /*next*/) { return true; }
    /// A current number that names no item takes the first (else the dialog unloads).
    virtual bool Takes_First() const { return false; }
    /// After an item was chosen and shown: the design draws the current item apart.
    virtual void Item_Chosen();
    /// The design shows what "OK" and "Apply" stored.
    void Stored(bool closing) override;

private:
    void List_Click();
};
