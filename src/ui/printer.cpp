#include "ui/printer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "base/text_file.h"
#include "ui/dialogs.h"

namespace {
/// Where what would pass the right edge goes on.
constexpr int Wrap_Column = 7;

struct Line_Piece {
    double X;
    QString Text;
};
using Physical_Line = std::vector<Line_Piece>;

/// The longest head of text that fits in width, broken after a blank where one is.
qsizetype Fitting_Length(const QFontMetricsF& metrics, const QString& text, double width) {
    qsizetype n = 1;
    while (n < text.size() && metrics.horizontalAdvance(text.left(n + 1)) <= width) ++n;
    qsizetype blank = text.lastIndexOf(' ', n - 1);
    return blank > 0 && n < text.size() ? blank + 1 : n;
}

/// One line of the document as the lines it takes on paper.
std::vector<Physical_Line> Lay_Out_Line(const Print_Line& line, const QFontMetricsF& metrics, double width) {
    double column_width = metrics.averageCharWidth();
    double slack = column_width / 2;  // a text that ends on a column has not passed it
    double wrap_x = (Wrap_Column - 1) * column_width;
    std::vector<Physical_Line> lines(1);
    double position = 0;
    auto new_line = [&] {
        lines.emplace_back();
        position = 0;
    };
    for (const Print_Item& item : line.Items) {
        double x = (item.Column - 1) * column_width;
        QString text = QString::fromStdString(item.Text);
        if (position > x + slack) new_line();
        auto advance = [&](const QString& t) {
            qsizetype end = t.size();
            while (end > 0 && t[end - 1] == ' ') --end;  // a trailing blank may pass the edge
            return metrics.horizontalAdvance(t.left(end));
        };
        if (x + advance(text) > width + slack) {
            if (!lines.back().empty()) new_line();
            x = std::min(x, wrap_x);
            while (text.size() > 1 && x + advance(text) > width + slack) {
                qsizetype n = Fitting_Length(metrics, text, width - x);
                lines.back().push_back({x, text.left(n)});
                text = text.mid(n);
                new_line();
                x = wrap_x;
            }
        }
        lines.back().push_back({x, text});
        position = x + metrics.horizontalAdvance(text);
    }
    return lines;
}

bool Paint_Pages(QPrinter& printer, const std::vector<Printed_Page>& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();  // so that no part of the job reaches the printer
            painter.end();
            return false;
        }
        for (const Placed_Text& text : pages[i]) {
            painter.setFont(text.Font);
            painter.drawText(text.Baseline, text.Text);
        }
    }
    return painter.end();
}

QSizeF Printable_Size(QPrinter& printer) {
    return printer.pageLayout().paintRectPixels(printer.resolution()).size().toSizeF();
}
}  // namespace

QPrinter& Program_Printer() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace {
/// While it lives, gives every file dialog the icons by name once it is built:
/// the print dialog opens its own.
class Browse_Icons : public QObject {
public:
    explicit Browse_Icons(QAbstractFileIconProvider* icons) : icons_(icons) { qApp->installEventFilter(this); }
    ~Browse_Icons() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* files = qobject_cast<QFileDialog*>(watched); files && files->iconProvider() != icons_)
                files->setIconProvider(icons_);
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractFileIconProvider* icons_;
};
}  // namespace

bool Show_Printer_Dialog(QWidget* parent, const std::string& document) {
    Program_Printer().setDocName(QString::fromStdString(document));
    Name_Icons icons;  // outlives the dialog
    QPrintDialog dialog(&Program_Printer(), parent);
    // The output file's completer lists folders too, and so does the file dialog its "..." opens.
    for (QFileSystemModel* folders : dialog.findChildren<QFileSystemModel*>()) folders->setIconProvider(&icons);
    Browse_Icons browse(&icons);
    // The report always prints whole.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

QFont To_QFont(const Print_Font& font) {
    QFont q(QString::fromStdString(font.Name), font.Points, font.Bold ? QFont::Bold : QFont::Normal);
    // So that the columns hold with a stand-in face.
    q.setStyleHint(font.Fixed_Pitch ? QFont::TypeWriter : QFont::SansSerif);
    q.setFixedPitch(font.Fixed_Pitch);
    q.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: a listing's letters stay letters
    return q;
}

std::vector<Printed_Page> Lay_Out_Pages(const Print_Document& document, QPaintDevice* device, QSizeF printable) {
    std::vector<Printed_Page> pages(1);
    double top = 0;  // of the next line
    for (const Print_Line& line : document) {
        QFont font = To_QFont(line.Font);
        QFontMetricsF metrics(font, device);
        for (const Physical_Line& pieces : Lay_Out_Line(line, metrics, printable.width())) {
            if (top > 0 && top + metrics.lineSpacing() > printable.height()) {
                pages.emplace_back();
                top = 0;
            }
            for (const Line_Piece& piece : pieces)
                pages.back().push_back({font, QPointF(piece.X, top + metrics.ascent()), piece.Text});
            top += metrics.lineSpacing();
        }
    }
    return pages;
}

void Print_On(QPrinter& printer, const Print_Document& document) {
    std::vector<Printed_Page> pages = Lay_Out_Pages(document, &printer, Printable_Size(printer));
    QString target = printer.outputFileName();
    if (target.isEmpty()) {
        if (!Paint_Pages(printer, pages)) throw Print_Failure("the printer did not take the document");
        return;
    }
    try {
        Write_Beside(target.toStdString(), [&](const std::filesystem::path& temp) {
            printer.setOutputFileName(QString::fromStdString(temp.string()));
            return Paint_Pages(printer, pages);
        });
    } catch (const File_Error& e) {
        printer.setOutputFileName(target);
        throw Print_Failure(e.what());
    }
    printer.setOutputFileName(target);  // the next dialog offers the chosen name again
}
