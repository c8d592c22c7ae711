#pragma once
// Message boxes and file dialogs over Qt's, as the Host shows them.

#include <QFileIconProvider>
#include <QString>
#include <QStringList>

#include "base/host.h"

class QWidget;

/// Shows a message box; an empty title is the application's name.
Msg_Answer Show_Message(QWidget* parent, const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                        const std::string& title);
/// A message's text as its box shows it: a "?" or "!" set off by a space keeps
/// to its word, so that a wrapped line does not end the text with the mark alone.
QString Message_Box_Text(const std::string& text);

struct Name_Filter {
    QString Text;      // as shown
    QString Patterns;  // "*.QIM", several separated by ";"
};
/// The pairs of a filter of text and pattern separated by "|".
std::vector<Name_Filter> Parse_Filter(const std::string& filter);
/// The filter as the file dialog takes it; patterns match in any case.
QString Dialog_Filter(const Name_Filter& filter);

/// Icons and types by name alone, for every view of folders: guessing a type
/// from a file's content blocks on a file that never ends a read (a kernel
/// log, a hung share), and the window with it, for good.
class Name_Icons : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override;
    QIcon icon(IconType type) const override;
    QString type(const QFileInfo& info) const override;
};

/// Shows an open or save dialog. Choosing a file makes its folder the current folder.
File_Dialog_Result Show_File_Dialog(QWidget* parent, const File_Dialog_Request& request);
