#include "shell/forms/frmPrintkeuze.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QTime>
#include <QVBoxLayout>

#include "base/text_file.h"
#include "model/settings.h"

namespace {
constexpr const char* Captions[Num_Print_Groups] = {
    "Macros", "Interfaces", "Reinforcement bars", "Cooling circuits", "Thermal",
    "Hygral", "Mechanical", "Nodes",      "Elements",           "Periods",
};

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    new QVBoxLayout(frame);
    return frame;
}

/// The job's name: the project's, or the program's for a project never saved.
std::string Report_Name(const Project_State& p) {
    std::string name = File_Name_Part(p.Project_File);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return (name.empty() ? settings.Program_Title : name) + " input";
}

Report_Stamp Stamp_Now() {
    QLocale locale = QLocale::system();
    QString sign = locale.decimalPoint();
    return {settings.Program_Title, locale.toString(QDate::currentDate(), "dddd d-M-yyyy").toStdString(),
            QTime::currentTime().toString("H:mm").toStdString(), sign == "," ? ',' : '.'};
}
}  // namespace

frmPrintkeuze::frmPrintkeuze() : Form("frmPrintkeuze") {
    setWindowTitle("Print selection");

    Frameobj = Frame(this, "Frameobj", "Object properties");
    Framebc = Frame(this, "Framebc", "Boundary conditions");
    Framemesh = Frame(this, "Framemesh", "Mesh and time marching");
    for (int i = 0; i < Num_Print_Groups; ++i) {
        QGroupBox* frame = i <= Print_Circuits ? Frameobj : i <= Print_Mechanical ? Framebc : Framemesh;
        printkeuze[i] = new Check_Box(frame, Control_Name("printkeuze", i), Captions[i]);
        frame->layout()->addWidget(printkeuze[i]);
    }
    for (QGroupBox* frame : {Frameobj, Framebc, Framemesh})
        static_cast<QVBoxLayout*>(frame->layout())->addStretch();

    Printknop = new Button(this, "Printknop", "Print ...");
    Annulknop = new Button(this, "Annulknop", "Cancel");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Printknop);
    buttons->addWidget(Annulknop);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Frameobj, 0, 0);
    layout->addWidget(Framebc, 0, 1);
    layout->addWidget(Framemesh, 1, 0);
    layout->addLayout(buttons, 1, 1);

    setTabOrder(Printknop, Annulknop);
    setTabOrder(Annulknop, printkeuze[0]);
    for (int i = 0; i + 1 < Num_Print_Groups; ++i) setTabOrder(printkeuze[i], printkeuze[i + 1]);

    connect(Printknop, &QPushButton::clicked, this, [this] { Printknop_Click(); });
    connect(Annulknop, &QPushButton::clicked, this, [this] { Annulknop_Click(); });
    Form_Load();
}

void frmPrintkeuze::Form_Load() {
    Printknop->setEnabled(false);
    Print_Selection offered = Printable_Groups(project);
    bool any = false;
    for (int i = 0; i < Num_Print_Groups; ++i) {
        printkeuze[i]->setEnabled(offered[i]);
        printkeuze[i]->Set_Value(offered[i] ? 1 : 0);
        any = any || offered[i];
    }
    Printknop->setEnabled(any);
    (any ? static_cast<QWidget*>(Printknop) : Annulknop)->setFocus();  // the first in the tab order that can take it
}

void frmPrintkeuze::Printknop_Click() {
    Print_Selection selection{};
    for (int i = 0; i < Num_Print_Groups; ++i) selection[i] = printkeuze[i]->isEnabled() && printkeuze[i]->Value();
    Unload();
    Print_Input_Report(selection);
}

void Print_Input_Report(const Print_Selection& selection) {
    if (!The_Host().Printer_Dialog(Report_Name(project))) return;  // cancelled: silent
    try {
        The_Host().Print(Input_Report(project, selection, Stamp_Now()));
    } catch (const std::exception&) {
        // Nothing reached the printer: the report is laid out whole before printing.
        Msg_Box(Print_Failed_Message, Msg_Buttons::OK, Msg_Icon::Exclamation);
    }
}
