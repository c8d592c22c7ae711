#include "materials/forms/frmMatView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "base/change_events.h"
#include "base/scripted_host.h"
#include "base/text_file.h"
#include "materials/forms/frmMat2.h"
#include "model/database.h"
#include "model/database_reader.h"
#include "model/numbered.h"
#include "model/settings.h"
#include "shell/forms/work_windows.h"
#include "support/test_folder.h"

namespace {

struct Viewer_Window : ::testing::Test {
    Scripted_Host host;
    Host_Scope scope{host};

    Viewer_Window() { Fresh(); }
    ~Viewer_Window() override {
        Unload_Form<frmMatView>();
        Unload_Form<frmMat2>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Fresh();
    }
    static void Fresh() {
        database = Material_Database{};
        database_settings = Database_Settings{};
        settings = Settings_State{};
    }
    static void Read(const std::string& file) {
        database_settings.Material_File = file;
        Read_Material_Database();
    }
    static void Use(const List<Material_Record>& materials) {
        database.Materials = materials;
        database.Num_Materials = materials.Count();
        database.Material_Colors.Resize(materials.Count());
        Announce(Materials_Changed{});
    }
    static frmMatView& Open() {
        Connect_Material_Viewer();
        Require(Material_Viewer_Wanted{});
        return *Loaded_Form<frmMatView>();
    }
    /// Exactly one picture, or none after a view without a number to draw.
    static int Pictures_Shown(const frmMatView& v) {
        return (v.Picture1->isVisible() ? 1 : 0) + (v.Picture2_Area->isVisible() ? 1 : 0);
    }
    static void Type(QWidget* box, const QString& text) {
        auto* line = qobject_cast<QLineEdit*>(box);
        line->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(Viewer_Window, FollowsEveryReadOfTheDatabase) {
    Read(TEST_DATA_DIR "/wall_on_slab.txt");
    frmMatView& v = Open();
    ASSERT_EQ(v.List1->List_Count(), 2);
    EXPECT_EQ(v.List1->List(1), "Young concrete");
    v.List1->Set_List_Index(1);
    Read(SOURCE_DIR "/data/program/QIMdefault.txt");
    ASSERT_EQ(v.List1->List_Count(), 5);
    EXPECT_EQ(v.List1->List(4), "Reinforcing steel");
    EXPECT_EQ(v.List1->List_Index(), 0);
    EXPECT_EQ(v.Viewed_Material, 1);
    Use({});
    EXPECT_EQ(v.List1->List_Count(), 0);
    EXPECT_FALSE(v.Picture1->isVisible());
    EXPECT_FALSE(v.Frame4->isVisible());
    EXPECT_EQ(Loaded_Form<frmMat2>(), nullptr);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Viewer_Window, EveryTabOfEveryMaterialShowsOnePictureInBothUnitSystems) {
    Read(SOURCE_DIR "/data/program/QIMdefault.txt");
    frmMatView& v = Open();
    for (bool si : {true, false}) {
        settings.SI_Units = si;
        for (int m = 0; m < v.List1->List_Count(); ++m) {
            v.List1->Set_List_Index(m);
            for (Tabs* strip : {v.SSTab2, v.SSTab9, v.SSTab8, v.SSTab4, v.SSTab5, v.SSTab7, v.SSTab6})
                for (int tab = 0; tab < strip->Count(); ++tab) {
                    strip->Set_Tab(tab);
                    EXPECT_LE(Pictures_Shown(v), 1) << m << " " << strip->objectName().toStdString() << tab;
                    // A curve carries its four range ends.
                    if (v.Picture1->isVisible()) {
                        EXPECT_EQ(v.Shown_Layout().X.Labels.size() + v.Shown_Layout().Y.Labels.size(), 4u)
                            << m << " " << strip->objectName().toStdString() << tab;
                    }
                }
            for (int cls = 0; cls < 5; ++cls) {
                v.SSTab1->Set_Tab(cls);
                EXPECT_LE(Pictures_Shown(v), 1);
            }
        }
    }
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Viewer_Window, TheFirstCurveIsDrawnToTheWindowWithItsRangeEndsAndATenByTenRaster) {
    Read(TEST_DATA_DIR "/wall_on_slab.txt");
    for (bool si : {true, false}) {
        settings.SI_Units = si;
        frmMatView& v = Open();
        v.List1->Set_List_Index(1);
        v.SSTab1->Set_Tab(0);
        v.SSTab2->Set_Tab(3);
        const Graph_Layout& layout = v.Shown_Layout();
        ASSERT_EQ(layout.Y.Labels.size(), 2u);
        EXPECT_EQ(layout.Y.Labels[1].Text, si ? "67.564" : "153.615");
        EXPECT_NEAR(layout.Y.Labels[1].Box.center().y(), layout.Frame.top(), 1);
        ASSERT_EQ(layout.X.Labels.size(), 2u);
        EXPECT_EQ(layout.X.Labels[0].Text, "0.000");
        EXPECT_EQ(layout.X.Labels[1].Text, "168.000");
        EXPECT_EQ(layout.X.Ticks.Values.size(), 11u);
        EXPECT_EQ(layout.Y.Ticks.Values.size(), 11u);
        // The frame fills the picture as the window shows it.
        EXPECT_GT(layout.Frame.right(), 0.9 * v.Picture1->width());

        v.SSTab1->Set_Tab(3);
        v.SSTab3->Set_Tab(2);
        v.SSTab7->Set_Tab(0);
        ASSERT_EQ(v.Shown_Layout().Y.Labels.size(), 2u);
        EXPECT_EQ(v.Shown_Layout().Y.Labels[0].Text, "0");
        EXPECT_EQ(v.Shown_Layout().Y.Labels[1].Text, "1.0401e-04");
        Unload_Form<frmMatView>();
    }
}

TEST_F(Viewer_Window, TypedInputsAreStoredInSIAndRedrawTheView) {
    Read(TEST_DATA_DIR "/wall_on_slab.txt");
    settings.SI_Units = false;
    frmMatView& v = Open();
    v.List1->Set_List_Index(1);
    v.SSTab1->Set_Tab(0);
    v.SSTab2->Set_Tab(3);  // the adiabatic rise, from the typed start
    ASSERT_TRUE(v.Text1[0]->isEnabled());
    Type(v.Text1[0], "68");
    EXPECT_DOUBLE_EQ(v.Inputs.Start_Temperature, 20);
    EXPECT_EQ(v.Text1[0]->text(), "  68.0");
    EXPECT_NEAR(v.Shown_View().Plot.Y.front(), 68, 1e-9);
    // In the creep view box 0 is the stress; 0 is no stress and becomes 1 MPa.
    v.SSTab1->Set_Tab(3);
    v.SSTab7->Set_Tab(0);
    EXPECT_EQ(v.Mode, Input_Mode::Maxwell);
    Type(v.Text1[0], "0");
    EXPECT_DOUBLE_EQ(v.Inputs.Creep_Stress, 1.0);
    Type(v.Text1[1], "-5");
    EXPECT_DOUBLE_EQ(v.Inputs.Maxwell_Loading_Maturity, 0);
    EXPECT_EQ(v.Text1[1]->text(), "     0");
    // A stress past the largest number in MPa keeps the one before, with its curve, boxes and grid.
    Type(v.Text1[0], "1e308");
    EXPECT_DOUBLE_EQ(v.Inputs.Creep_Stress, 1.0);
    EXPECT_EQ(v.Text1[0]->text(), "   0.1");
    EXPECT_TRUE(v.Picture1->isVisible());
    EXPECT_TRUE(v.Text1[0]->isVisible());
    ASSERT_NE(Loaded_Form<frmMat2>(), nullptr);
    EXPECT_TRUE(Loaded_Form<frmMat2>()->isVisible());
}

TEST_F(Viewer_Window, TheRightButtonStoresTheCurveAsAPicture) {
    Read(TEST_DATA_DIR "/wall_on_slab.txt");
    frmMatView& v = Open();
    v.List1->Set_List_Index(1);
    v.SSTab1->Set_Tab(2);  // the maturity line, with its formula over the plot
    ASSERT_TRUE(v.Picture1->isVisible());
    QString offered;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            offered = menu->actions().value(0)->text();
            menu->close();
        }
    });
    QTest::mouseClick(v.Picture1, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(offered, "Store picture in a file");

    Test_Folder folder;
    host.File_Choices.push_back({true, folder / "maturity", 2});
    v.Plot_Picture_Click();
    QImage stored(QString::fromStdString((folder / "maturity.bmp").string()));
    ASSERT_FALSE(stored.isNull());
    int red = 0;
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x) red += stored.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
    EXPECT_TRUE(host.Messages.empty());
}

TEST_F(Viewer_Window, LongSheetsAndWideGridsScrollInsideTheScreen) {
    Material_Record joint;
    joint.Name = "Joint";
    joint.Is_Interface = true;
    joint.Interface_Type = 3;
    joint.Interface_Props[40] = 30;
    Material_Record chain;
    chain.Name = "Chain";
    chain.Has_Mechanical = true;
    chain.Mechanical_Model = "Maxwell Chain";
    chain.E_Modulus.Is_Constant = true;
    chain.E_Modulus.Y_Values.Add(30000);
    chain.Poisson_Ratio = chain.E_Modulus;
    chain.Poisson_Ratio.Y_Values[1] = 0.2f;
    chain.Maxwell.Num_Units = 50;
    chain.Maxwell.Coefficients.Reset(50, 1);
    for (int i = 1; i <= 50; ++i) {
        chain.Maxwell.Retardation_Times.Add(i * 10.0);
        chain.Maxwell.Coefficients(i, 1) = 0.02;
    }
    Use(Numbered<Material_Record>({joint, chain}));
    frmMatView& v = Open();
    v.show();
    ASSERT_TRUE(v.Picture2_Area->isVisible());
    QRect area = v.Picture2_Area->geometry();
    EXPECT_LE(area.bottom(), v.rect().bottom());
    EXPECT_GT(v.Picture2->height(), area.height());
    EXPECT_GT(v.Picture2_Area->verticalScrollBar()->maximum(), 0);

    v.List1->Set_List_Index(1);
    v.SSTab1->Set_Tab(3);
    v.SSTab7->Set_Tab(0);
    frmMat2* grid = Loaded_Form<frmMat2>();
    ASSERT_NE(grid, nullptr);
    QRect room = grid->screen()->availableGeometry();
    EXPECT_LE(grid->width(), room.width());
    EXPECT_EQ(grid->MSFlexGrid1->Text_Matrix(1, 51), "[hours]");
    EXPECT_EQ(grid->MSFlexGrid1->Text_Matrix(0, 1), "E-modulus");
    EXPECT_TRUE(grid->windowFlags() & Qt::Tool);
}

TEST_F(Viewer_Window, ViewsThatCannotDrawShowNothingAndEnd) {
    List<Material_Record> db;
    Material_Record cold;
    cold.Name = "No capacity";
    cold.Has_Thermal = true;
    cold.Hydration.Hydration_Model = "CONS";
    cold.Hydration.Heat = 1;
    db.Add(cold);
    Material_Record burger;
    burger.Name = "Burger";
    burger.Has_Mechanical = true;
    burger.Mechanical_Model = "Burger Model";
    for (Property_Function* f : {&burger.E_Modulus, &burger.Poisson_Ratio, &burger.Burger.Tau_A,
                                 &burger.Burger.E_Mod_B, &burger.Burger.Tau_B}) {
        f->Is_Constant = true;
        f->Y_Values.Add(f == &burger.Poisson_Ratio ? 0.2f : 1000.0f);
    }
    db.Add(burger);
    db.Add(Read_Database_Lines(Read_Text_Lines(TEST_DATA_DIR "/wall_on_slab.txt")).Materials[2]);
    Use(db);
    frmMatView& v = Open();
    v.SSTab1->Set_Tab(0);
    v.SSTab2->Set_Tab(3);
    EXPECT_EQ(Pictures_Shown(v), 0);
    v.List1->Set_List_Index(1);
    v.SSTab1->Set_Tab(3);
    v.SSTab7->Set_Tab(1);
    EXPECT_TRUE(v.Picture1->isVisible());
    v.List1->Set_List_Index(2);  // a chain, left on "Burger's model"
    EXPECT_EQ(v.SSTab7->Tab(), 1);
    EXPECT_EQ(Pictures_Shown(v), 0);
    EXPECT_TRUE(host.Messages.empty());
}

}  // namespace
