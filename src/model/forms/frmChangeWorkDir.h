#pragma once
// The work-directory dialog: a drive list and a folder list. The folder
// chosen becomes the current folder at once; whatever folder is current when
// the dialog closes becomes the work directory. There is no cancel.

#include "ui/controls.h"
#include "ui/form.h"

class QFileSystemModel;
class QTreeView;

class frmChangeWorkDir : public Form {
    Q_OBJECT
public:
    frmChangeWorkDir();

    QLabel* Label1;                     // "Work Directory:"
    Combo_Box* Drive1;                  // the mounted volumes
    QTreeView* Dir1;                    // the folders of the chosen volume
    Button* Command1;                   // "Exit"

protected:
    void Form_Unload() override;

private:
    void Drive1_Change();
    void Dir1_Change();
    void Show_Current_Folder();
    /// Keeps the current folder in sight while the folders above it fill in.
    void Follow_Current_Folder();

    QFileSystemModel* folders_;
    bool following_ = true;             // until the user scrolls the list
};

/// Makes the work directory current and shows the dialog, not modal.
void ChangeWorkDir();
