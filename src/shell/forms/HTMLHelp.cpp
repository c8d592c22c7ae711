#include "shell/forms/HTMLHelp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <system_error>

#include "base/host.h"
#include "base/text_file.h"
#include "model/settings.h"
#include "shell/help.h"
#include "ui/controls.h"

frmManual::frmManual() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmManual");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(settings.Program_Title) + " - Manual");

    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    Browser->setOpenExternalLinks(true);
    Command1 = new Button(this, "Command1", "Back");
    Command2 = new Button(this, "Command2", "Forward");
    Command3 = new Button(this, "Command3", "Contents");
    Command1->setEnabled(false);
    Command2->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);

    connect(Command1, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(Command2, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Command3, &QPushButton::clicked, Browser, &QTextBrowser::home);
    connect(Browser, &QTextBrowser::backwardAvailable, Command1, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Command2, &QWidget::setEnabled);

    QSize size(860, 680);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect room = screen->availableGeometry();
        size = size.boundedTo(room.size() * 9 / 10);
        move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    resize(size);
}

bool frmManual::Show_File(const std::filesystem::path& file) {
    try {
        Read_File_Bytes(file);  // a file that cannot be read shows nothing
    } catch (const File_Error&) {
        return false;
    }
    Browser->clearHistory();
    Browser->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    Browser->reload();
    return !Browser->document()->isEmpty();
}

HTMLHelp& Help_Object() {
    static HTMLHelp help;
    return help;
}

void HTMLHelp::HH_Private_Warning_Box(const std::string& text) {
    Msg_Box(text, Msg_Buttons::OK, Msg_Icon::Exclamation, Help_Warning_Title);
}

bool HTMLHelp::EnsureFileExists(const std::filesystem::path& FileToFind) {
    std::error_code error;
    if (std::filesystem::is_regular_file(FileToFind, error)) return true;
    HH_Private_Warning_Box(Missing_Manual_Text(FileToFind));
    return false;
}

namespace {
// A modal dialog holds back every window but its own: the manual opened from
// one becomes its window, so that it can be read and scrolled over it, and
// goes with it; opened without one it is a window of its own again.
void Own_By_Modal_Dialog(frmManual& viewer) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &viewer || viewer.parentWidget() == modal) return;
    QRect place = viewer.geometry();
    viewer.setParent(modal, viewer.windowFlags());
    viewer.setGeometry(place);
}
}  // namespace

void HTMLHelp::HHDisplayTopicURL(long& HH_hWnd) {
    if (!EnsureFileExists(CHMFile)) return;
    bool made = !viewer_;
    if (made) viewer_ = new frmManual;
    if (!viewer_->Show_File(CHMFile)) {
        if (made) viewer_->deleteLater();
        HH_Private_Warning_Box(Unreadable_Manual_Text(CHMFile));
        return;
    }
    Own_By_Modal_Dialog(*viewer_);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

void Open_Manual() {
    HTMLHelp& help = Help_Object();
    help.CHMFile = HHSetHelpFile(1);
    long no_owner = 0;
    help.HHDisplayTopicURL(no_owner);
}
