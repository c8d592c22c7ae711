#include "shell/forms/frmProj.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "model/settings.h"
#include "model/project.h"
#include "shell/forms/main_door.h"
#include "ui/toolbar.h"

namespace {
constexpr int Description_Form = 20;
constexpr const char* Line_Captions[] = {"1st textline :", "2nd textline :", "3rd textline:", "4th textline:"};
}  // namespace

frmProj::frmProj() : Property_Dialog("frmProj", Description_Form, "Project description") {
    auto* lines = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        Labels[i] = Make_Label(this, "Label" + QString::number(i + 1), Line_Captions[i]);
        Text1[i] = new Text_Box(this, Control_Name("Text1", i));
        Text1[i]->setMinimumWidth(Pixels(4815));
        Text1[i]->installEventFilter(this);
        lines->addWidget(Labels[i], i, 0);
        lines->addWidget(Text1[i], i, 1);
    }
    lines->setColumnStretch(1, 1);
    Body()->addLayout(lines);
    Add_Buttons({.Cancel_Caption = "Cancel"});
    Command1 = {OK_Button(), Apply_Button(), Cancel_Button()};

    // The tab order of the design: the four lines, then the buttons.
    for (int i = 0; i < 3; ++i) setTabOrder(Text1[i], Text1[i + 1]);
    setTabOrder(Text1[3], Command1[0]);
    setTabOrder(Command1[0], Command1[1]);
    setTabOrder(Command1[1], Command1[2]);

    Refill();
    for (int i = 0; i < 4; ++i) connect(Text1[i], &Text_Box::Change, this, [this, i] { Text1_Change(i); });
    Text1[0]->setFocus();
}

void frmProj::Refill() {
    Fill(Edit, [] { return &project.Project_Description; });
    for (int i = 0; i < 4; ++i) {
        QSignalBlocker quiet(Text1[i]);
        Text1[i]->setText(QString::fromStdString(Edit[i + 1]));
        Set_Text_Color(Text1[i], settings.Color_Accepted);
    }
}

bool frmProj::Store() {
    // The lines as they stand, confirmed with Enter or not.
    for (int i = 0; i < 4; ++i) Edit[i + 1] = Text1[i]->text().toStdString();
    return Property_Dialog::Store();
}

void frmProj::Text1_Change(int index) { Set_Text_Color(Text1[index], settings.Color_Pending); }

void frmProj::Text1_GotFocus(int index) {
    // After the press that gave the focus, which would place the cursor.
    QTimer::singleShot(0, Text1[index], &QLineEdit::selectAll);
}

void frmProj::Text1_KeyPress(int index) {
    Set_Text_Color(Text1[index], settings.Color_Accepted);
    if (index < 3) Text1[index + 1]->setFocus();
    else Command1[0]->setFocus();
}

bool frmProj::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 4; ++i) {
        if (watched != Text1[i]) continue;
        if (event->type() == QEvent::FocusIn) Text1_GotFocus(i);
        if (event->type() == QEvent::KeyPress) {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Text1_KeyPress(i);
                return true;  // swallowed: no new line, no beep
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void frmProj::Form_Unload() {
    if (Main_Door* main = Main_Window_Door()) main->Set_Stage_Pressed(Info_Button, false);
}
