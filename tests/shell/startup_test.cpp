#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <stdexcept>

#include "design/forms/frmDesign.h"
#include "main_window_fixture.h"
#include "model/database.h"
#include "model/settings.h"
#include "shell/forms/frmSplash.h"
#include "shell/forms/work_windows.h"
#include "ui/picture.h"

TEST_F(Main_Window_Test, StartsWithTheDefaultDatabaseAndTheDesignPanelOnly) {
    Start();
    std::string database = Folder_Text(program.Path()) + "QIMdefault.txt";
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_EQ(host.Messages[0].Text, "Default Database = " + database + ". Is this correct ?");
    EXPECT_EQ(host.Messages[0].Buttons, Msg_Buttons::Yes_No);
    EXPECT_EQ(Caption().toStdString(), "TAVO_VUX_KELMORIN version 8.6.2 - " + database);

    const char* tooltips[] = {"Open project", "Quit", "Project description", "Design Panel",
                              "FE mesh generation", "Set runtime constants", "Compute",
                              "Visualize computed distributions"};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(main->Toolbar1->Button_Visible(i), i <= 4) << i;
        EXPECT_EQ(main->Toolbar1->Pressed(i), i == 4) << i;
        EXPECT_EQ(main->Toolbar1->Action(i)->toolTip().toStdString(), tooltips[i - 1]);
        EXPECT_FALSE(main->Toolbar1->Action(i)->icon().isNull());
    }
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(main->Toolbar2->Action(i)->icon().isNull());

    const char* menus[] = {"&Project", "&Design", "&Loads", "&Results", "&Help", "&About"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(main->mnutop[i]->text().toStdString(), menus[i]);
        EXPECT_EQ(main->mnutop[i]->isVisible(), i == 0 || i >= 4) << i;
    }
    const char* entries[] = {"&New", "Change Work Directory", "&Open", "&Save", "Save &as ...", "", "&Exit"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(main->mnuProject[i]->text().toStdString(), entries[i]) << i;
    EXPECT_TRUE(main->mnuProject[5]->isSeparator());  // a line, no "-" beside it
    EXPECT_FALSE(main->filelist[0]->isVisible());  // an empty store shows no recent files

    auto* design = Loaded_Form<frmDesign>();
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(design->parentWidget(), main->Client);
    // The default database holds an interface and a reinforcement material.
    EXPECT_TRUE(design->Option1->Option(2)->isEnabled());
    EXPECT_TRUE(design->Option1->Option(3)->isEnabled());

    // Status mode 0: the mouse position only.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(main->workdata[i]->isVisible(), i <= 3) << i;
    // Without a stored work directory the program folder is the work directory.
    EXPECT_EQ(settings.Work_Dir, Folder_Text(program.Path()));
    EXPECT_EQ(settings.Dialog_Dir, settings.Work_Dir);
}

TEST_F(Main_Window_Test, ADatabaseWithoutInterfacesOrBarsSwitchesTheirModesOff) {
    std::filesystem::copy_file(Test_Data("wall_on_slab.txt"), work / "plain.txt");
    host.Answers = {Msg_Answer::No};
    Choose_File(work / "plain.txt");
    Start();
    ASSERT_EQ(host.File_Requests.size(), 1u);
    EXPECT_EQ(host.File_Requests[0].Title, "Select Database");
    EXPECT_EQ(Caption().toStdString(), "TAVO_VUX_KELMORIN version 8.6.2 - " + (work / "plain.txt").string());
    auto* design = Loaded_Form<frmDesign>();
    EXPECT_FALSE(design->Option1->Option(2)->isEnabled());
    EXPECT_FALSE(design->Option1->Option(3)->isEnabled());
    EXPECT_TRUE(design->Option1->Option(1)->isEnabled());
}

TEST_F(Main_Window_Test, WithoutADatabaseReadInterfacesAndBarsCannotBeChosen) {
    host.Answers = {Msg_Answer::No};
    host.File_Choices.push_back({false, {}, 1});  // the database dialog cancelled
    Start();
    EXPECT_EQ(database.Num_Materials, 0);
    auto* design = Loaded_Form<frmDesign>();
    EXPECT_FALSE(design->Option1->Option(2)->isEnabled());
    EXPECT_FALSE(design->Option1->Option(3)->isEnabled());
}

TEST_F(Main_Window_Test, ChildWindowsFollowTheMainWindow) {
    Start();
    auto* design = Loaded_Form<frmDesign>();
    main->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(design->pos(), QPoint(0, 0));
    EXPECT_LE(design->height(), main->Client->height());
    EXPECT_LE(design->width(), main->Client->width());
    EXPECT_GE(design->width(), main->Client->width() - 14);
    // The picture starts right of the mode column, whose texts are not cut off.
    for (int i = 0; i <= 14; ++i)
        EXPECT_LE(design->Option1->Option(i)->sizeHint().width(), design->Option1->Option(i)->width()) << i;
    EXPECT_GT(design->Picture1->x(), design->Option1->Option(4)->geometry().right());
}

TEST_F(Main_Window_Test, AHandlerThatThrowsShowsAMessageAndTheProgramStaysUp) {
    Start();
    host.Clear();
    int calls = 0;
    Subscription viewer = Subscribe<Material_Viewer_Wanted>([&](const Material_Viewer_Wanted&) {
        if (++calls == 1) throw std::out_of_range("List: index 7 outside 0..6");
    });
    QTest::mouseClick(main->Toolbar2->Button_Widget(1), Qt::LeftButton);
    ASSERT_EQ(host.Messages.size(), 1u);
    EXPECT_NE(host.Messages[0].Text.find("index 7 outside 0..6"), std::string::npos);
    EXPECT_FALSE(host.Ended);

    QTest::mouseClick(main->Toolbar2->Button_Widget(1), Qt::LeftButton);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(Main_Window_Test, StatusModeOneShowsTheReadOutWithItsLabels) {
    Start();
    main->workdata[5]->setText("12.5");
    main->Set_Workdata(1);
    for (int i = 4; i <= 12; ++i) EXPECT_TRUE(main->workdata[i]->isVisible()) << i;
    EXPECT_EQ(main->workdata[4]->text(), "DX:");
    EXPECT_EQ(main->workdata[5]->text(), "");
    EXPECT_EQ(main->workdata[12]->text(), QString::fromUtf8("\u03b1"));
    main->Set_Workdata(0);
    for (int i = 4; i <= 12; ++i) EXPECT_FALSE(main->workdata[i]->isVisible()) << i;
}

TEST_F(Main_Window_Test, TheMainWindowIsOnScreenBeforeTheSplashHidesIt) {
    // Hidden while its window is still being put on screen, a window manager may lose it.
    struct Watch : QObject {
        std::vector<bool> exposed_when_hidden;
        bool eventFilter(QObject* object, QEvent* event) override {
            auto* widget = static_cast<QWidget*>(object);
            if (event->type() == QEvent::Hide && widget->windowHandle())
                exposed_when_hidden.push_back(widget->windowHandle()->isExposed());
            return false;
        }
    } watch;
    main = std::make_unique<mdiQIM>();
    main->Program_Dir = Folder_Text(program.Path());
    main->Splash_Seconds = 0;
    main->installEventFilter(&watch);
    main->MDIForm_Load();
    main->removeEventFilter(&watch);
    ASSERT_FALSE(watch.exposed_when_hidden.empty());
    EXPECT_TRUE(watch.exposed_when_hidden.front());
    EXPECT_TRUE(main->isVisible());
}

TEST(Splash, ItsTextsStandClearOfTheEdgesAndOfOneAnother) {
    for (const char* title : {"TAVO_VUX_KELMORIN version 8.6.2", "Short"}) {
        std::string kept = settings.Program_Title;
        settings.Program_Title = title;
        frmSplash splash("");
        settings.Program_Title = kept;
        QRect inner = splash.rect().adjusted(8, 8, -8, -8);
        std::vector<QLabel*> labels{splash.Label1, splash.Label3, splash.Label6};
        for (QLabel* l : labels) EXPECT_TRUE(inner.contains(l->geometry())) << title << l->objectName().toStdString();
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i]->geometry().intersects(labels[j]->geometry())) << title << i << j;
        EXPECT_EQ(splash.Label1->y(), splash.Label1->x()) << title;
        EXPECT_EQ(splash.Label6->x(), splash.Label1->x()) << title;
    }
}
