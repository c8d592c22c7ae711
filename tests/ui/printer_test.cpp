// Cutting a listing into pages with the printer's metrics.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include "ui/dialogs.h"
#include "ui/printer.h"

namespace {
const Print_Font Listing_Font{"Courier New", 8, false, true};

class Page_Layout_Test : public ::testing::Test {
protected:
    Page_Layout_Test() : printer(QPrinter::HighResolution), metrics(To_QFont(Listing_Font), &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        column = metrics.averageCharWidth();
        line = metrics.lineSpacing();
    }
    static Print_Line Line(std::vector<Print_Item> items) { return {Listing_Font, std::move(items)}; }
    std::vector<Printed_Page> Lay_Out(const Print_Document& document, double columns, double lines) {
        return Lay_Out_Pages(document, &printer, QSizeF(columns * column, lines * line));
    }
    /// Column and line of each piece on a page, from 1.
    std::vector<std::tuple<int, int, std::string>> Places(const Printed_Page& page) {
        std::vector<std::tuple<int, int, std::string>> places;
        for (const Placed_Text& t : page)
            places.emplace_back(qRound(t.Baseline.x() / column) + 1, qRound((t.Baseline.y() - metrics.ascent()) / line) + 1,
                                t.Text.toStdString());
        return places;
    }

    QPrinter printer;
    QFontMetricsF metrics;
    double column = 0, line = 0;
};
}  // namespace

TEST_F(Page_Layout_Test, an_item_whose_column_is_passed_goes_to_it_on_the_next_line) {
    std::vector<Printed_Page> pages = Lay_Out({Line({{7, " 128 "}, {11, " 159 "}, {17, " 2 "}}), Line({}),
                                               Line({{7, "ab"}, {9, "x"}})},
                                              100, 50);
    ASSERT_EQ(pages.size(), 1u);
    using P = std::tuple<int, int, std::string>;
    // A text that ends on a column leaves it free; an empty line takes a line.
    EXPECT_EQ(Places(pages[0]), (std::vector<P>{{7, 1, " 128 "}, {11, 2, " 159 "}, {17, 2, " 2 "}, {7, 4, "ab"},
                                                {9, 4, "x"}}));
}

TEST_F(Page_Layout_Test, nothing_passes_the_right_edge) {
    std::string long_path = "Input specification of /a/rather/long/folder/name/of/the/project/wall.QIM Monday";
    std::vector<Printed_Page> pages = Lay_Out({Line({{1, "nr."}, {25, "distances"}}), Line({{7, long_path}})}, 30, 50);
    ASSERT_EQ(pages.size(), 1u);
    int lines = 0;
    std::string joined;
    for (const Placed_Text& t : pages[0]) {
        EXPECT_LE(t.Baseline.x() + metrics.horizontalAdvance(t.Text.trimmed()), 30 * column + 0.01)
            << t.Text.toStdString();
        if (t.Text.toStdString() != "nr.") {
            EXPECT_NEAR(t.Baseline.x(), 6 * column, 0.01) << t.Text.toStdString();
        }
        if (t.Text.toStdString() != "nr." && t.Text.toStdString() != "distances") joined += t.Text.toStdString();
        ++lines;
    }
    EXPECT_EQ(joined, long_path);  // every letter printed, in order
    EXPECT_GE(lines, 5);
}

TEST_F(Page_Layout_Test, a_line_that_does_not_fit_starts_the_next_page_at_its_top) {
    Print_Document document;
    for (int i = 1; i <= 10; ++i) document.push_back(Line({{7, std::to_string(i)}}));
    std::vector<Printed_Page> pages = Lay_Out(document, 100, 4.5);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 4u);
    EXPECT_EQ(pages[2].size(), 2u);
    EXPECT_EQ(Places(pages[1]).front(), std::make_tuple(7, 1, std::string("5")));
}

TEST(Printer_Dialog, ItsOutputFileCompleterTellsFilesApartByName) {
    // Typing a folder that holds a file whose read never ends, such as the
    // kernel log, must not hang the dialog while the completer lists it.
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto folders = dialog->findChildren<QFileSystemModel*>();
        ASSERT_FALSE(folders.isEmpty());
        for (QFileSystemModel* model : folders) EXPECT_NE(dynamic_cast<Name_Icons*>(model->iconProvider()), nullptr);
        checked = true;
        dialog->close();
    });
    EXPECT_FALSE(Show_Printer_Dialog(nullptr, "report"));
    EXPECT_TRUE(checked);
}

TEST(Printer_Dialog, TheFileDialogOfItsBrowseButtonTellsFilesApartByName) {
    bool checked = false;
    QTimer::singleShot(0, [&checked] {
        QWidget* print = QApplication::activeModalWidget();
        ASSERT_NE(print, nullptr);
        QAbstractButton* browse = nullptr;
        for (QAbstractButton* b : print->findChildren<QAbstractButton*>())
            if (b->text() == "...") browse = b;
        ASSERT_NE(browse, nullptr);
        QTimer::singleShot(0, [&checked, print] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(files, nullptr);
            EXPECT_NE(dynamic_cast<Name_Icons*>(files->iconProvider()), nullptr);
            checked = true;
            files->reject();
            QTimer::singleShot(0, print, &QWidget::close);
        });
        browse->click();
    });
    EXPECT_FALSE(Show_Printer_Dialog(nullptr, "report"));
    EXPECT_TRUE(checked);
}
