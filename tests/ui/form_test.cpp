#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "model/settings.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {
class frmSample : public Form {
public:
    frmSample() : Form("frmSample", 7) { Text1 = new Text_Box(this, "Text1"); }
    Text_Box* Text1;
    int Close_Boxes = 0;

protected:
    void Close_Box() override {
        ++Close_Boxes;
        Hide();
    }
};

void Deliver_Deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}  // namespace

TEST(Form, OneInstanceThatHideKeepsAndUnloadDrops) {
    Settings_State saved = settings;
    frmSample& form = Load_Form<frmSample>();
    EXPECT_EQ(&Load_Form<frmSample>(), &form);
    form.Text1->setText("kept");
    form.Show();
    form.Hide();
    EXPECT_EQ(Loaded_Form<frmSample>()->Text1->text(), "kept");

    form.close();  // the close box is the form's to handle
    EXPECT_EQ(form.Close_Boxes, 1);
    EXPECT_EQ(Loaded_Form<frmSample>(), &form);

    form.Show();
    form.move(Pixels(3000), Pixels(1500));
    form.Unload();
    EXPECT_EQ(Loaded_Form<frmSample>(), nullptr);
    EXPECT_EQ(settings.Form_Positions[7].Left, 3000);
    EXPECT_EQ(settings.Form_Positions[7].Top, 1500);
    Deliver_Deletes();

    frmSample& again = Load_Form<frmSample>();
    EXPECT_EQ(again.Text1->text(), "");
    again.Show();
    EXPECT_EQ(again.pos(), QPoint(Pixels(3000), Pixels(1500)));
    Unload_Form<frmSample>();
    Deliver_Deletes();
    settings = saved;
}

TEST(Form, AFormOpensWhereItWasClosedTimeAfterTime) {
    // Once a frame was seen the client area is placed inside it: the frame
    // keeps the stored place, shown modeless or modal.
    Settings_State saved = settings;
    settings.Form_Positions[7] = {3000, 1500};
    for (int i = 0; i < 4; ++i) {
        frmSample& form = Load_Form<frmSample>();
        if (i % 2 == 0) {
            form.Show();
        } else {
            QTimer::singleShot(0, &form, [&] { form.Hide(); });
            form.Show_Modal();
            form.Show();
        }
        QTest::qWait(60);
        EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(Pixels(3000), Pixels(1500))) << "opening " << i;
        form.Unload();
        Deliver_Deletes();
        EXPECT_EQ(settings.Form_Positions[7], (Form_Position{3000, 1500})) << "closing " << i;
    }
    settings = saved;
}

TEST(Form, AStoredPlaceOnNoScreenGivesTheDefaultPlace) {
    Settings_State saved = settings;
    settings.Form_Positions[7] = {Twips(-100000), Twips(-100000)};
    frmSample& form = Load_Form<frmSample>();
    form.Show();
    QPoint fallback = Default_Form_Place();
    EXPECT_EQ(form.pos(), QPoint(Pixels(fallback.x()), Pixels(fallback.y())));
    EXPECT_NE(QGuiApplication::screenAt(form.pos() + QPoint(20, 10)), nullptr);
    Unload_Form<frmSample>();
    Deliver_Deletes();
    settings = saved;
}

TEST(Form, AWindowIsWideEnoughForItsWholeCaption) {
    // A fixed-size layout of one narrow control, and a caption far wider than it.
    auto* form = new Form("frmNarrow");
    auto* layout = new QVBoxLayout(form);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new Text_Box(form, "Text1"));
    form->setWindowTitle("Convection Coefficient Wizzard");
    form->Show();
    QCoreApplication::processEvents();
    EXPECT_GE(form->width(), Caption_Width(form->windowTitle()));
    // A longer caption set while shown widens it again.
    form->setWindowTitle("Convection Coefficient Wizzard of a much longer name");
    QCoreApplication::processEvents();
    EXPECT_GE(form->width(), Caption_Width(form->windowTitle()));
    form->Unload();
    Deliver_Deletes();
}

TEST(Form, AWindowThatGrowsPastTheScreenEdgeComesBackOntoIt) {
    QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    auto* form = new Form("frmGrowing");
    form->resize(200, 100);
    form->Show();
    form->move(room.right() - 250, room.top() + 50);
    QCoreApplication::processEvents();
    QPoint before = form->pos();
    form->resize(400, 100);  // as a box that shows more columns
    QCoreApplication::processEvents();
    EXPECT_LE(form->frameGeometry().right(), room.right());
    EXPECT_EQ(form->pos().y(), before.y());
    // Shrinking moves nothing, and a window wider than the screen keeps its title bar reachable.
    QPoint fitted = form->pos();
    form->resize(300, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->pos(), fitted);
    form->resize(room.width() + 500, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(form->pos().x(), room.left());
    form->Unload();
    Deliver_Deletes();
}
