#include <gtest/gtest.h>

#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "base/scripted_host.h"
#include "support/test_folder.h"
#include "ui/app_settings.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/qt_host.h"

TEST(Application, AFailureInAHandlerBecomesAMessageAndTheProgramGoesOn) {
    Scripted_Host host;
    Host_Scope scope(host);
    QWidget window;
    auto* button = new Button(&window, "Command1", "Go");
    button->resize(80, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        if (++clicks == 1) throw std::runtime_error("index 9 outside 0..8");
    });
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("index 9 outside 0..8"), std::string::npos);
    EXPECT_EQ(host.Messages[0].Icon, Msg_Icon::Critical);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(host.Messages.size(), 1u);

    // A failure already reported passes quietly.
    QObject::connect(button, &QPushButton::clicked, [] { throw Quiet_Failure(); });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(host.Messages.size(), 1u);
}

TEST(Application, AnEndInAHandlerIsLeftToTheHost) {
    Scripted_Host host;
    Host_Scope scope(host);
    QTimer::singleShot(0, [] { End_Program(3); });
    QApplication::processEvents();
    EXPECT_TRUE(host.Ended);
    EXPECT_EQ(host.End_Code, 3);

    // The application was not told to quit: a later loop still runs its events.
    bool ran = false;
    QEventLoop loop;
    QTimer::singleShot(0, [&] { ran = true, loop.quit(); });
    loop.exec();
    EXPECT_TRUE(ran);
}

TEST(Qt_Host, MessageBoxesAnswerWithTheButtonClicked) {
    QApplication::setApplicationDisplayName("TAVO_VUX_KELMORIN");
    Qt_Host host;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        width = box->width();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    bool told = false;  // the windows behind it are told first
    Qt_Host::Before_Message = [&] { told = QApplication::activeModalWidget() == nullptr; };
    Msg_Answer answer = host.Message("Saving now ?", Msg_Buttons::Yes_No_Cancel, Msg_Icon::Exclamation, "");
    Qt_Host::Before_Message = nullptr;
    EXPECT_TRUE(told);
    EXPECT_EQ(answer, Msg_Answer::No);
    EXPECT_EQ(title, "TAVO_VUX_KELMORIN");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, 3);
    EXPECT_GE(width, Caption_Width(title));  // a short text still shows the whole caption
}

TEST(Qt_Host, DoEventsIsThrottledByTheClock) {
    Qt_Host host;
    host.Events_Interval = std::chrono::milliseconds(200);
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    host.Do_Events();
    EXPECT_EQ(ran, 1);
    QTimer::singleShot(0, [&] { ++ran; });
    host.Do_Events();
    EXPECT_EQ(ran, 1);
    QTest::qWait(250);
    EXPECT_EQ(ran, 2);
}

TEST(Qt_Host, AClickWhosePressYieldsReachesItsButtonWhole) {
    // Something that the press sets off yields, as a picture that loses the
    // focus to the button redraws; the release is waiting by then.
    Qt_Host host;
    Host_Scope scope(host);
    QRadioButton button("Line supports");
    struct Yielding : QObject {
        Qt_Host* Host;
        int Yields = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::MouseButtonPress) return false;
            auto* press = static_cast<QMouseEvent*>(event);
            QApplication::postEvent(watched, new QMouseEvent(QEvent::MouseButtonRelease, press->position(),
                                                             press->globalPosition(), Qt::LeftButton,
                                                             Qt::NoButton, {}));
            Host->Do_Events();
            ++Yields;
            return false;
        }
    } yielding;
    yielding.Host = &host;
    button.installEventFilter(&yielding);
    button.show();
    QPoint at = button.rect().center();
    QApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                     Qt::LeftButton, Qt::LeftButton, {}));
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(yielding.Yields, 1);
    EXPECT_TRUE(button.isChecked());
    EXPECT_FALSE(button.isDown());

    // Outside a press it yields as before.
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QTest::qWait(40);
    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    host.Do_Events();
    EXPECT_TRUE(ran);
}

TEST(Message_Box, AClosingMarkKeepsToItsWord) {
    const QChar nbsp(0x00A0);
    EXPECT_EQ(Message_Box_Text("Default Database = C:\\QIMdefault.txt. Is this correct ?"),
              QString("Default Database = C:\\QIMdefault.txt. Is this correct") + nbsp + "?");
    EXPECT_EQ(Message_Box_Text("A path and a filename must be given for your output !"),
              QString("A path and a filename must be given for your output") + nbsp + "!");
    EXPECT_EQ(Message_Box_Text("Do you want to continue ? Then press Yes."),
              QString("Do you want to continue") + nbsp + "? Then press Yes.");
    EXPECT_EQ(Message_Box_Text("Why?"), "Why?");
    EXPECT_EQ(Message_Box_Text("? first"), "? first");
    EXPECT_EQ(Message_Box_Text("a ?b"), "a ?b");
}

TEST(File_Dialog, FiltersArePairsAndMatchInAnyCase) {
    std::vector<Name_Filter> filters = Parse_Filter("Project files|*.QIM|Pictures|*.jpg;*.bmp");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].Text, "Project files");
    EXPECT_EQ(Dialog_Filter(filters[0]), "Project files (*.[qQ][iI][mM])");
    EXPECT_EQ(Dialog_Filter(filters[1]), "Pictures (*.[jJ][pP][gG] *.[bB][mM][pP])");
}

TEST(Settings, KeepValuesBySectionAndKey) {
    // A store of this test's own: other test programs write theirs at the same time.
    Test_Folder store;
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(store.Path().string()));
    Delete_Setting("QIM", "Recent File List");
    EXPECT_EQ(Get_Setting("QIM", "Recent File List", "File1", "none"), "none");
    Save_Setting("QIM", "Recent File List", "File1", "C:\\Dam\\Pour1.QIM");
    Save_Setting("QIM", "Recent File List", "File2", "b.QIM");
    EXPECT_EQ(Get_Setting("QIM", "Recent File List", "File1"), "C:\\Dam\\Pour1.QIM");
    Delete_Setting("QIM", "Recent File List", "File1");
    EXPECT_EQ(Get_Setting("QIM", "Recent File List", "File1"), "");
    EXPECT_EQ(Get_Setting("QIM", "Recent File List", "File2"), "b.QIM");
    Delete_Setting("QIM", "Recent File List");
}
