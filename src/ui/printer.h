#pragma once
// The printer: one QPrinter for the program's run, never stored, so that a
// second print starts from the first one's choice. The system's default
// printer and its settings are never changed. A document is cut into pages
// with the printer's own metrics before anything is painted, so no error of
// ours can leave half a job; to a file, it is painted beside the chosen name
// and renamed over it when complete.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "base/host.h"

class QPaintDevice;
class QPrinter;
class QWidget;

QPrinter& Program_Printer();

/// Qt's printer dialog on the program's printer, for the whole document only.
/// True when a printer or a file was chosen.
bool Show_Printer_Dialog(QWidget* parent, const std::string& document);

QFont To_QFont(const Print_Font& font);

struct Placed_Text {
    QFont Font;
    QPointF Baseline;   // where the text starts, from the top left of the printable area
    QString Text;
};
using Printed_Page = std::vector<Placed_Text>;

/// The lines cut into pages of the printable size, in the device's units. A
/// column c stands at c - 1 average character widths; an item whose column
/// the line has passed goes to that column on the next line, and what would
/// pass the right edge goes on in the next line at the left column.
std::vector<Printed_Page> Lay_Out_Pages(const Print_Document& document, QPaintDevice* device, QSizeF printable);

/// Prints the document on the printer, or into the printer's output file.
/// Throws Print_Failure; then nothing reached the printer and an older file of
/// the chosen name is as it was.
void Print_On(QPrinter& printer, const Print_Document& document);
