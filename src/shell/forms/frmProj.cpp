#include "shell/forms/frmProj.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "model/settings.h"
#include "model/project.h"
#include "shell/forms/mdiQIM.h"
#include "ui/toolbar.h"

namespace {
constexpr int Description_Form = 20;
constexpr const char* Line_Captions[] = {"1st textline :", "2nd textline :", "3rd textline:", "4th textline:"};
constexpr const char* Button_Captions[] = {"OK", "Apply", "Cancel"};
}  // namespace

frmProj::frmProj() : Form("frmProj", Description_Form) {
    setWindowTitle("Project description");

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new Button(this, Control_Name("Command1", i), Button_Captions[i]);
        Command1[i]->setMinimumWidth(Pixels(855));
        buttons->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lines);
    layout->addLayout(buttons);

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
    for (int i = 0; i < 4; ++i) {
        QSignalBlocker quiet(Text1[i]);
        Text1[i]->setText(QString::fromStdString(project.Project_Description[i + 1]));
        Set_Text_Color(Text1[i], settings.Color_Accepted);
    }
}

void frmProj::Store_Lines() {
    for (int i = 0; i < 4; ++i) {
        std::string line = Text1[i]->text().toStdString();
        project.Project_Description[i + 1] = line;
    }
}

void frmProj::Command1_Click(int index) {
    switch (index) {
        case 0: Store_Lines(); Unload(); break;
        case 1: Store_Lines(); break;
        case 2: Unload(); break;
    }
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
    if (mdiQIM* main = Loaded_Main()) main->Toolbar1->Set_Pressed(3, false);
}
