#include "ui/qt_host.h"

#include <QColorDialog>
#include <QCursor>
#include <QMenu>

#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/printer.h"

namespace {
QWidget* Dialog_Parent() {
    QWidget* active = QApplication::activeModalWidget();
    if (!active) active = QApplication::activeWindow();
    return active ? active : Main_Window();
}
}  // namespace

Msg_Answer Qt_Host::Message(const std::string& text, Msg_Buttons buttons, Msg_Icon icon, const std::string& title) {
    if (Before_Message) Before_Message();
    return Show_Message(Dialog_Parent(), text, buttons, icon, title);
}

void Qt_Host::Do_Events() {
    if (Application::Presses_Delivered > 0) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_events_ < Events_Interval) return;
    last_events_ = now;
    QCoreApplication::processEvents();
}

bool Qt_Host::Continue_Iterating(const Iteration_Query& query) {
    if (Iteration_Dialog) return Iteration_Dialog(query);
    std::string text = "The iteration limit has been reached after " + std::to_string(query.Iterations) +
                       " iterations. " + Balance_Text(query) + " Continue iterating ?";
    return Message(text, Msg_Buttons::Yes_No, Msg_Icon::Question, "") == Msg_Answer::Yes;
}

File_Dialog_Result Qt_Host::File_Dialog(const File_Dialog_Request& request) {
    return Show_File_Dialog(Dialog_Parent(), request);
}

bool Qt_Host::Printer_Dialog(const std::string& document) {
    return Show_Printer_Dialog(Dialog_Parent(), document);
}

void Qt_Host::Print(const Print_Document& document) { Print_On(Program_Printer(), document); }

void Qt_Host::Ending(int code) { QCoreApplication::exit(code); }

void Qt_Host::Busy(bool on) {
    if (on) {
        if (busy_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_ > 0) {
        if (--busy_ == 0) QApplication::restoreOverrideCursor();
    }
}

int Qt_Host::Popup_Menu(const std::vector<Menu_Entry>& entries) {
    QMenu menu(Dialog_Parent());
    std::vector<QAction*> actions;
    for (const Menu_Entry& entry : entries) {
        QAction* action = menu.addAction(QString::fromStdString(entry.Caption));
        action->setEnabled(entry.Enabled);
        actions.push_back(action);
    }
    QAction* chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

void Qt_Host::Beep() { QApplication::beep(); }

std::optional<int> Qt_Host::Color_Dialog(int preset) {
    QColor chosen = QColorDialog::getColor(QColor(preset & 0xFF, (preset >> 8) & 0xFF, (preset >> 16) & 0xFF),
                                           Dialog_Parent());
    if (!chosen.isValid()) return std::nullopt;
    return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

std::string Unforeseen_Failure_Text(const std::string& what) {
    return "An unforeseen error occurred: " + what +
           "\n\nThe program goes on; save the project under a new name to be safe.";
}

namespace {
bool reporting = false;

void Report_Unforeseen(const std::string& what) {
    // A failure in painting would fail again under the box: one box at a time.
    if (reporting) return;
    reporting = true;
    try {
        Msg_Box(Unforeseen_Failure_Text(what), Msg_Buttons::OK, Msg_Icon::Critical);
    } catch (...) {
    }
    reporting = false;
}
}  // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    struct Count {
        bool On;
        explicit Count(bool on) : On(on) { if (On) ++Application::Presses_Delivered; }
        ~Count() { if (On) --Application::Presses_Delivered; }
    } count(press);
    try {
        return QApplication::notify(receiver, event);
    } catch (const Program_End&) {
        // The host was told before the throw and ends the program its own way;
        // ending it here too would leave every later event loop returning at once.
    } catch (const Quiet_Failure&) {
        // already reported
    } catch (const std::exception& failure) {
        Report_Unforeseen(failure.what());
    } catch (...) {
        Report_Unforeseen("unknown failure");
    }
    return true;
}
