// "Print input": the selection dialog, the printer dialog and what reaches the
// printer, through the scripted host and through a real printer into a PDF.

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "main_window_fixture.h"
#include "model/settings.h"
#include "shell/forms/frmPrintkeuze.h"
#include "shell/report_fixture.h"
#include "ui/printer.h"

namespace {
constexpr int Print_Button = 2;  // of the second toolbar

/// A user who chooses the print-to-file entry with this name.
struct Pdf_Host : Scripted_Host {
    std::filesystem::path File;
    bool Printer_Dialog(const std::string& document) override {
        ++Printer_Dialogs;
        Printer_Document = document;
        QPrinter& printer = Program_Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(File.string()));
        return true;
    }
    void Print(const Print_Document& document) override {
        Printed.push_back(document);
        Print_On(Program_Printer(), document);
    }
};

std::string Pdf_Text(const std::filesystem::path& pdf) {
    QProcess process;
    process.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return process.readAllStandardOutput().toStdString();
}
}  // namespace

class Print_Selection_Test : public Main_Window_Test {
protected:
    /// Clicks "Print input" and acts in the dialog while it is shown.
    void Print_Input(const std::function<void(frmPrintkeuze&)>& act) {
        bool acted = false;
        QTimer::singleShot(0, [&] {
            frmPrintkeuze* dialog = Loaded_Form<frmPrintkeuze>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isModal());
            acted = true;
            act(*dialog);
            if (Loaded_Form<frmPrintkeuze>() == dialog && !dialog->Unloaded()) dialog->Unload();
        });
        QTest::mouseClick(main->Toolbar2->Button_Widget(Print_Button), Qt::LeftButton);
        EXPECT_TRUE(acted);
        QApplication::processEvents();
    }
    void Click(QAbstractButton* button) { button->click(); }

    static std::vector<bool> Enabled(const frmPrintkeuze& dialog) {
        std::vector<bool> enabled;
        for (Check_Box* box : dialog.printkeuze) {
            EXPECT_EQ(box->Value(), box->isEnabled() ? 1 : 0) << box->objectName().toStdString();
            enabled.push_back(box->isEnabled());
        }
        return enabled;
    }
};

TEST_F(Print_Selection_Test, groups_without_data_are_disabled_and_so_is_print_when_none_has_any) {
    Start();
    Print_Input([&](frmPrintkeuze& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print selection");
        // A new project holds only its one run period.
        EXPECT_EQ(Enabled(dialog), std::vector<bool>({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
        EXPECT_TRUE(dialog.Printknop->isEnabled());
        Click(dialog.Annulknop);
    });
    project.Num_Periods = 0;
    Print_Input([&](frmPrintkeuze& dialog) {
        EXPECT_EQ(Enabled(dialog), std::vector<bool>(10, false));
        EXPECT_FALSE(dialog.Printknop->isEnabled());
        Click(dialog.Printknop);  // a disabled button does nothing
    });
    EXPECT_EQ(host.Printer_Dialogs, 0);
    EXPECT_TRUE(host.Printed.empty());
}

TEST_F(Print_Selection_Test, the_ticked_groups_are_printed_and_the_boxes_start_afresh) {
    Start();
    host.Clear();
    project = Every_Kind_Project();
    host.Printer_Choices = {true};
    Print_Input([&](frmPrintkeuze& dialog) {
        EXPECT_EQ(Enabled(dialog), std::vector<bool>(10, true));
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) Click(dialog.printkeuze[i]);  // leaves Thermal and Periods
        Click(dialog.Printknop);
        EXPECT_TRUE(dialog.Unloaded());  // closed before the printer dialog opens
    });
    ASSERT_EQ(host.Printed.size(), 1u);
    std::vector<std::string> titles;
    for (const Print_Line& line : host.Printed[0])
        if (line.Items.size() == 1 && line.Items[0].Column == 7) titles.push_back(line.Items[0].Text);
    ASSERT_EQ(titles.size(), 4u);
    EXPECT_TRUE(titles[0].starts_with(settings.Program_Title + " Input specification of C:\\pours\\every kind.QIM "));
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 1, titles.end()),
              (std::vector<std::string>{"THERMAL BOUNDARY CONDITIONS", "FUNCTIONS", "PERIODS"}));
    EXPECT_TRUE(host.Messages.empty()) << host.Messages[0].Text;

    Print_Input([&](frmPrintkeuze& dialog) {
        EXPECT_EQ(Enabled(dialog), std::vector<bool>(10, true));  // the ticks of the last print are not kept
        Click(dialog.Printknop);  // the printer dialog is cancelled: silent
    });
    EXPECT_EQ(host.Printer_Dialogs, 2);
    EXPECT_EQ(host.Printer_Document, "every kind input");
    EXPECT_EQ(host.Printed.size(), 1u);
    EXPECT_TRUE(host.Messages.empty()) << host.Messages[0].Text;
}

TEST_F(Print_Selection_Test, a_report_that_cannot_be_printed_says_so) {
    Start();
    project = Every_Kind_Project();
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"the printer fails", [&] { host.Printer_Fails = true; }},
        {"a circuit's lists are short", [&] { project.Circuits[2].Pipe_Nodes.Resize(3); }},
    };
    for (const Case& c : cases) {
        host.Clear();
        c.spoil();
        host.Printer_Choices = {true};
        Print_Input([&](frmPrintkeuze& dialog) { Click(dialog.Printknop); });
        ASSERT_EQ(host.Messages.size(), 1u) << c.name;
        EXPECT_EQ(host.Messages[0].Text, "The input report could not be printed.");
        EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Exclamation);
        EXPECT_TRUE(host.Printed.empty()) << c.name;
    }
}

class Pdf_Print_Test : public Print_Selection_Test {
protected:
    void SetUp() override {
        Print_Selection_Test::SetUp();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    }
    void Open_Case() {
        Choose_File(Case_Project(work));
        main->mnuProject[2]->trigger();
        ASSERT_EQ(project.Project_File, (work / "wall_on_slab.QIM").string());
    }
    Pdf_Host pdf;
};

TEST_F(Pdf_Print_Test, wall_on_slab_prints_into_a_pdf_with_each_section_in_order) {
    Start();
    Open_Case();
    Host_Scope printing(pdf);
    pdf.File = work / "wall_on_slab input.pdf";
    QString default_printer = QPrinterInfo::defaultPrinterName();
    Print_Input([&](frmPrintkeuze& dialog) { Click(dialog.Printknop); });
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), default_printer);  // the choice lives in the program's printer only
    EXPECT_TRUE(pdf.Messages.empty()) << pdf.Messages[0].Text;
    ASSERT_TRUE(std::filesystem::exists(pdf.File));
    for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

    std::string text = Pdf_Text(pdf.File);
    std::size_t at = 0;
    for (const char* expected :
         {"Input specification of", "wall_on_slab.QIM", "MACRO PROPERTIES", "Old concrete", "Young concrete",
          "THERMAL BOUNDARY CONDITIONS", "border", "MECHANICAL BOUNDARY CONDITIONS", "point supp.", "-1500",
          "plane strain", "FUNCTIONS", "temp.", "NODES", "3000", "ELEMENTS (fully integrated)", "PERIODS",
          "168"}) {
        std::size_t found = text.find(expected, at);
        EXPECT_NE(found, std::string::npos) << expected << " after position " << at;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(text.find("HYGRAL"), std::string::npos);  // no hygral border: not offered
}

TEST_F(Pdf_Print_Test, a_folder_that_cannot_be_written_gives_the_message_and_no_file) {
    Start();
    project = Every_Kind_Project();
    Host_Scope printing(pdf);
    pdf.File = work / "no such folder" / "report.pdf";
    Print_Input([&](frmPrintkeuze& dialog) { Click(dialog.Printknop); });
    ASSERT_EQ(pdf.Messages.size(), 1u);
    EXPECT_EQ(pdf.Messages[0].Text, "The input report could not be printed.");
    EXPECT_FALSE(std::filesystem::exists(work / "no such folder"));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}
