#pragma once
// The plain controls of the forms. Each takes its name as object name (a
// control-array member is "Name_Index"). A change made from code raises the
// control's handler at once, as a change by the user does, and only when the
// value really changes. Filling or clearing a list selects nothing and raises
// nothing.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "model/color.h"

/// The object name of control-array member index: "Option1_2".
QString Control_Name(const QString& name, int index);

QColor To_QColor(Color color);
Color From_QColor(const QColor& color);

/// Sets the text colour of a control.
void Set_Text_Color(QWidget* control, Color color);

/// A command button: never a default button; Enter clicks it when it has the focus.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(QWidget* parent, const QString& name, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

QLabel* Make_Label(QWidget* parent, const QString& name, const QString& caption);

/// A control array of option buttons, of which one or none is chosen.
class Option_Group : public QObject {
    Q_OBJECT
public:
    Option_Group(QWidget* parent, const QString& name);
    /// Adds option index (its control-array index) with its caption.
    QRadioButton* Add(int index, const QString& caption);
    QRadioButton* Option(int index) const;
    /// The chosen index, or -1 when none is chosen.
    int Value() const;
    /// Chooses an option; -1 chooses none.
    void Set_Value(int index);

signals:
    /// An option became chosen, by the user or from code.
    void Click(int index);

private:
    QWidget* parent_;
    QString name_;
    QButtonGroup group_;
};

/// A borderless frame of that name holding a group's options one under
/// another, with the indexes 0, 1, ... in the order of the captions.
std::pair<QWidget*, Option_Group*> Option_Column(QWidget* parent, const QString& frame_name, const QString& group_name,
                                                 std::initializer_list<const char*> captions);

/// A check box whose Click follows every change of its value.
class Check_Box : public QCheckBox {
    Q_OBJECT
public:
    Check_Box(QWidget* parent, const QString& name, const QString& caption);
    /// 0 unticked, 1 ticked.
    int Value() const { return isChecked() ? 1 : 0; }
    void Set_Value(int value) { setChecked(value != 0); }

signals:
    void Click();
};

/// A single-line text box; Change follows every change of its text.
class Text_Box : public QLineEdit {
    Q_OBJECT
public:
    Text_Box(QWidget* parent, const QString& name, const QString& text = {});

signals:
    void Change();

private:
    QString last_;
};

/// A list of lines; List_Index is the selected line from 0, or -1.
class List_Box : public QListWidget {
    Q_OBJECT
public:
    List_Box(QWidget* parent, const QString& name);
    void Add_Item(const QString& text);
    void Remove_Item(int index);
    void Clear();
    int List_Count() const { return count(); }
    QString List(int index) const;
    int List_Index() const { return index_; }
    void Set_List_Index(int index);

signals:
    /// The selected line changed, by the user or from code.
    void Click();

private:
    void Selection_Changed();
    int Selected_Row() const;
    int index_ = -1;
};

/// A drop-down list; List_Index is the chosen entry from 0, or -1.
class Combo_Box : public QComboBox {
    Q_OBJECT
public:
    Combo_Box(QWidget* parent, const QString& name);
    void Add_Item(const QString& text);
    void Clear();
    int List_Count() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int List_Index() const { return index_; }
    void Set_List_Index(int index);

signals:
    void Click();

private:
    int index_ = -1;
};
