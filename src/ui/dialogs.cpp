#include "ui/dialogs.h"

#include "ui/form.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <filesystem>
#include <system_error>

namespace {
struct Button_Answer {
    QMessageBox::StandardButton Button;
    Msg_Answer Answer;
};

std::vector<Button_Answer> Buttons_Of(Msg_Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case Msg_Buttons::OK: return {{B::Ok, Msg_Answer::OK}};
        case Msg_Buttons::OK_Cancel: return {{B::Ok, Msg_Answer::OK}, {B::Cancel, Msg_Answer::Cancel}};
        case Msg_Buttons::Abort_Retry_Ignore:
            return {{B::Abort, Msg_Answer::Abort}, {B::Retry, Msg_Answer::Retry}, {B::Ignore, Msg_Answer::Ignore}};
        case Msg_Buttons::Yes_No_Cancel:
            return {{B::Yes, Msg_Answer::Yes}, {B::No, Msg_Answer::No}, {B::Cancel, Msg_Answer::Cancel}};
        case Msg_Buttons::Yes_No: return {{B::Yes, Msg_Answer::Yes}, {B::No, Msg_Answer::No}};
        case Msg_Buttons::Retry_Cancel: return {{B::Retry, Msg_Answer::Retry}, {B::Cancel, Msg_Answer::Cancel}};
    }
    return {{B::Ok, Msg_Answer::OK}};
}

QMessageBox::Icon Icon_Of(Msg_Icon icon) {
    switch (icon) {
        case Msg_Icon::None: return QMessageBox::NoIcon;
        case Msg_Icon::Critical: return QMessageBox::Critical;
        case Msg_Icon::Question: return QMessageBox::Question;
        case Msg_Icon::Exclamation: return QMessageBox::Warning;
        case Msg_Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

QString Message_Box_Text(const std::string& text) {
    QString shown = QString::fromStdString(text);
    for (qsizetype i = 1; i < shown.size(); ++i)
        if ((shown[i] == '?' || shown[i] == '!') && shown[i - 1] == ' ' && (i + 1 == shown.size() || shown[i + 1].isSpace()))
            shown[i - 1] = QChar(0x00A0);
    return shown;
}

Msg_Answer Show_Message(QWidget* parent, const std::string& text, Msg_Buttons buttons, Msg_Icon icon,
                        const std::string& title) {
    QString caption = title.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(title);
    QMessageBox box(Icon_Of(icon), caption, Message_Box_Text(text), QMessageBox::NoButton, parent);
    std::vector<Button_Answer> answers = Buttons_Of(buttons);
    for (const Button_Answer& a : answers) box.addButton(a.Button);
    box.setDefaultButton(answers.front().Button);  // the first button, as the platform's boxes have it
    for (const Button_Answer& a : answers)
        if (a.Answer == Msg_Answer::Cancel) box.setEscapeButton(a.Button);
    // A short text makes a narrow box, and its title bar then cuts the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(Caption_Width(caption), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    box.exec();
    auto chosen = static_cast<QMessageBox::StandardButton>(box.standardButton(box.clickedButton()));
    for (const Button_Answer& a : answers)
        if (a.Button == chosen) return a.Answer;
    // Closed by the window manager: the escape answer, else the last button.
    for (const Button_Answer& a : answers)
        if (a.Answer == Msg_Answer::Cancel) return a.Answer;
    return answers.back().Answer;
}

std::vector<Name_Filter> Parse_Filter(const std::string& filter) {
    std::vector<Name_Filter> pairs;
    QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) pairs.push_back({parts[i], parts[i + 1]});
    return pairs;
}

QString Dialog_Filter(const Name_Filter& filter) {
    // "*.QIM" becomes "*.[qQ][iI][mM]": the file system may tell case apart.
    QStringList patterns;
    for (const QString& pattern : filter.Patterns.split(';', Qt::SkipEmptyParts)) {
        QString any_case;
        for (QChar c : pattern.trimmed()) {
            if (c.isLetter() && c.toLower() != c.toUpper())
                any_case += QString("[%1%2]").arg(c.toLower()).arg(c.toUpper());
            else
                any_case += c;
        }
        patterns << any_case;
    }
    return filter.Text + " (" + patterns.join(' ') + ")";
}

QIcon Name_Icons::icon(const QFileInfo& info) const { return QFileIconProvider::icon(info.isDir() ? Folder : File); }

QIcon Name_Icons::icon(IconType type) const { return QFileIconProvider::icon(type); }

QString Name_Icons::type(const QFileInfo& info) const {
    if (info.isDir()) return QStringLiteral("Folder");
    return info.suffix().isEmpty() ? QStringLiteral("File") : info.suffix().toUpper() + QStringLiteral(" File");
}

File_Dialog_Result Show_File_Dialog(QWidget* parent, const File_Dialog_Request& request) {
    Name_Icons icons;  // outlives the dialog
    QFileDialog dialog(parent, QString::fromStdString(request.Title));
    dialog.setIconProvider(&icons);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save || !request.Must_Exist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.Save && !request.Overwrite_Prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);

    QStringList filters;
    for (const Name_Filter& f : Parse_Filter(request.Filter)) filters << Dialog_Filter(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = std::clamp(request.Filter_Index, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.Initial_Dir.empty()) dialog.setDirectory(QString::fromStdString(request.Initial_Dir.string()));
    if (!request.File_Name.empty()) dialog.selectFile(QString::fromStdString(request.File_Name));

    File_Dialog_Result result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    result.Chosen = true;
    result.Path = std::filesystem::path(dialog.selectedFiles().front().toStdString());
    result.Filter_Index = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    std::error_code ignored;
    std::filesystem::current_path(result.Path.parent_path(), ignored);
    return result;
}
