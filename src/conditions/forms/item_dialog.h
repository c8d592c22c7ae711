#pragma once
// What the support and load dialogs share: the list of the items of one kind
// under its caption, the current one in a work copy, "Delete selected ..."
// under the boxes, and the redraw of the design after every choice in the
// list and every store.

#include "ui/property_dialog.h"

class Item_Dialog : public Property_Dialog {
    Q_OBJECT
public:
    List_Box* List1;
    Button* Command3 = nullptr;  // "Delete selected support" or "Delete selected load"

protected:
    /// The list under its caption, at the top of the dialog.
    Item_Dialog(const QString& name, int form_number, const QString& caption, const QString& list_caption);
    /// "Delete selected ..." and the button row, under the dialog's own rows.
    void Add_Delete_And_Buttons(const QString& caption);
    /// Fills the list and shows the current item; unloads when there is none.
    void Set_Items();

    virtual int& Count() const = 0;
    virtual int& Actual() const = 0;
    /// Copies the current item into the work copy; false when it names none.
    virtual bool Load_Current() = 0;
    /// Shows what the boxes do not: options, frames and captions.
    virtual void Show_Item() = 0;
    /// Removes the current item: the later ones move down, the array keeps its size.
    virtual bool Delete_Current() = 0;

    void Stored(bool closing) override;

private:
    void List1_Click();
};
