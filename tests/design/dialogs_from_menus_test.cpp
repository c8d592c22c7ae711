// Every property dialog opens from the design panel's own menus and mode
// buttons, with the item under the mouse, as the program connects them.

#include <QApplication>
#include <QTimer>

#include "conditions/forms/condition_windows.h"
#include "design_panel_fixture.h"
#include "objects/forms/frmFunction.h"
#include "objects/forms/function_windows.h"
#include "objects/forms/frmInterface.h"
#include "objects/forms/object_forms.h"
#include "ui/property_dialog.h"

namespace {

class Dialogs_From_Menus : public Design_Panel {
protected:
    void SetUp() override {
        Design_Panel::SetUp();
        Connect_Condition_Windows();
        Connect_Function_Editor();
        Connect_Object_Dialogs();
        Two_Macros();
        Design().Enable_Object_Modes(true, true);
    }
    void TearDown() override {
        Unload_All_Forms();
        Design_Panel::TearDown();
    }

    /// The modal dialog shown now, or null.
    static Property_Dialog* Modal_Dialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Property_Dialog*>(w); dialog && dialog->isModal() && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    /// What the modal dialog that an action opens shows: its name and caption; it is then cancelled.
    std::pair<QString, QString> Modal_Opened_By(const std::function<void()>& action) {
        std::pair<QString, QString> seen;
        QTimer watch;
        int tries = 0;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            Property_Dialog* dialog = Modal_Dialog();
            if (!dialog && ++tries < 100) return;
            watch.stop();
            if (!dialog) return;
            seen = {dialog->objectName(), dialog->windowTitle()};
            dialog->Cancel();
        });
        watch.start(10);
        action();
        return seen;
    }
    std::pair<QString, QString> Show_Properties(double x, double y, const char* entry = "Show properties") {
        host.Popup_Choices = {entry};
        return Modal_Opened_By([&] { Click(x, y, Qt::RightButton); });
    }
};

TEST_F(Dialogs_From_Menus, EachItemsMenuOpensItsDialogOnThatItem) {
    struct Case {
        int Mode;
        std::function<void()> Place;  // the item, made with the mouse
        double X, Y;                                      // where the right click finds it
        const char* Entry;
        const char* Dialog;
        const char* Caption;
    };
    auto click = [this](double x, double y) { return [this, x, y] { Click(x, y); }; };
    const Case cases[] = {
        {1, nullptr, 350, 400, "Show properties", "frmMacroProp", "General Macro Properties"},
        {0, nullptr, 500, 600, "Show coordinates", "frmNode", "Nodal Coordinates"},
        {3, [this] { Drag(300, 300, 600, 500); }, 450, 400, "Show properties", "frmReinforce",
         "Reinforcement properties"},
        {4, click(350, 200), 350, 200, "Show properties", "frmBorT", "Thermal Boundary Conditions"},
        {8, click(650, 200), 650, 200, "Show properties", "frmBorH", "Hygral Boundary Conditions"},
        {5, click(300, 300), 300, 300, "Show properties", "frmPointT", "Properties of point 1"},
        {6, click(350, 600), 350, 600, "Show properties", "frmLineT", "Properties of line 1"},
        {7, [this] { Drag(250, 250, 400, 350); }, 320, 300, "Show properties", "frmAreaT",
         "Properties of area 1"},
        {9, click(1200, 300), 1200, 300, "Show properties", "frmSupportP", "Point support properties"},
        {10, click(800, 400), 800, 400, "Show properties", "frmSupportL", "Line support properties"},
        {13, click(1200, 800), 1200, 800, "Show properties", "frmLoadP", "Point load properties"},
        {14, click(200, 400), 200, 400, "Show properties", "frmLoadL", "Line load properties"},
        {11, [this] { Click(1200, 1000), Click(1500, 1000); }, 1500, 1000, "Show properties",
         "frmCircuit", "Cooling circuit properties"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialog);
        Choose_Mode(c.Mode);
        if (c.Place) c.Place();
        auto [name, caption] = Show_Properties(c.X, c.Y, c.Entry);
        EXPECT_EQ(name, c.Dialog);
        EXPECT_EQ(caption, c.Caption);
        EXPECT_EQ(Modal_Dialog(), nullptr);
    }
}

TEST_F(Dialogs_From_Menus, TheInterfaceDialogStaysBesideThePanelAndOutOfPlaneOpensFromItsButton) {
    Choose_Mode(2);
    Click(500, 400);
    ASSERT_EQ(project.Num_Design_Interfaces, 1);
    host.Popup_Choices = {"Show properties"};
    Click(500, 400, Qt::RightButton);
    frmInterface* interface = Loaded_Form<frmInterface>();
    ASSERT_NE(interface, nullptr);
    EXPECT_TRUE(interface->isVisible());
    EXPECT_FALSE(interface->isModal());
    EXPECT_EQ(interface->Interface_Edit_No, 1);

    auto [name, caption] = Modal_Opened_By([&] { Choose_Mode(12); });
    EXPECT_EQ(name, "frmOutofPlane");
}

}  // namespace
