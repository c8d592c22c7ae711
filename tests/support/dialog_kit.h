#pragma once
// Drives a dialog as the user does: finds its controls by name, types into a
// box and presses Enter, clicks buttons and grid cells, and answers the
// dialog's questions through a scripted host installed for the kit's life.
//
//     Dialog_Kit kit(Load_Form<frmPointT>());
//     kit.host.Answers = {Msg_Answer::Yes};
//     kit.Enter("Text1_0", "12,5");
//     kit.OK();

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "base/scripted_host.h"
#include "ui/controls.h"

class Grid;
class Period_Grid;

class Dialog_Kit {
public:
    /// Shows the dialog (not modally, so that the test goes on) and takes the host.
    explicit Dialog_Kit(QWidget& dialog);
    ~Dialog_Kit();

    Scripted_Host host;

    QWidget* Dialog() const { return dialog_; }
    /// Whether the dialog is still loaded (not unloaded, nor deleted).
    bool Open() const;

    /// The control of that object name; fails the test when there is none.
    template <class W = QWidget>
    W* Find(const QString& name) const {
        W* found = dialog_ ? dialog_->findChild<W*>(name) : nullptr;
        if (!found) ADD_FAILURE() << "no control " << name.toStdString() << " of type " << W::staticMetaObject.className();
        return found;
    }
    QString Text(const QString& name) const;
    /// The text colour of a box: pending or accepted.
    QColor Colour(const QString& name) const;
    bool Pending(const QString& name) const;
    bool Accepted(const QString& name) const;

    /// Replaces the text of a box by typing, without Enter.
    void Type(const QString& name, const QString& text);
    /// Types and presses Enter.
    void Enter(const QString& name, const QString& text);
    /// Enter on the box as it stands.
    void Press_Enter(const QString& name);
    void Key(const QString& name, Qt::Key key);
    void Click(const QString& name);
    /// The name of the control that has the focus, empty for none.
    QString Focus() const;

    void OK() { Click("Command1_0"); }
    void Apply() { Click("Command1_1"); }
    void Cancel() { Click("Command1_2"); }
    void Close_Box();

    // A period grid (the grid named FlexA, its editor Text6).
    QString Cell(int row, int col, const QString& grid = "FlexA") const;
    void Click_Cell(int row, int col, const QString& grid = "FlexA");
    /// Clicks a cell, types into the editor and presses Enter.
    void Enter_Cell(int row, int col, const QString& text, const QString& grid = "FlexA");
    /// The current cell of the grid.
    std::pair<int, int> Current(const QString& grid = "FlexA") const;

private:
    QPointer<QWidget> dialog_;
    Host_Scope host_scope_{host};
};
