// The design's edit functions say that the drawing changed, once, so that no
// window has to; picking and copying say nothing.

#include <functional>

#include "design/design_items.h"
#include "design/design_macros.h"
#include "design/design_nodes.h"
#include "design/design_sides.h"
#include "design_fixture.h"
#include "support/recorded_changes.h"

namespace {
using M = Object_Mode_Kind;

struct Design_Changes : Design_Test {
    void SetUp() override {
        Design_Test::SetUp();
        for (auto [x, y] : {std::pair{100.0, 100.0}, {100.0, 600.0}, {600.0, 600.0}, {600.0, 100.0}}) Node(x, y);
        Macro({1, 2, 3, 4});
        Node(1500, 1000);  // used by nothing
        Add(project.Borders, project.Num_Borders, 1, 2);
        Add(project.Design_Interfaces, project.Num_Design_Interfaces, 2, 3);
        project.Num_Design_Rebars = project.Design_Rebars.Add(Rebar_Record{});
        project.Num_Point_T = project.Point_T_Items.Add(Point_T_Record{});
        project.Num_Point_Supports = project.Point_Supports.Add(Support_Record{});
        editor.Actual_Border = editor.Actual_Interface = editor.Actual_Rebar = 1;
        editor.Actual_Point_T = editor.Actual_Point_Support = 1;
    }
};
}  // namespace

TEST_F(Design_Changes, EveryEditAnnouncesTheChangeOnce) {
    struct Case {
        const char* Edit;
        std::function<void()> Run;
    };
    const Case cases[] = {
        {"add point item", [] { editor.Object_Mode = M::Support_P; Add_Point_Item(); }},
        {"add area", [] { editor.Object_Mode = M::Area_T; Add_Area(0, 0, 50, 50); }},
        {"add line item", [this] { editor.Object_Mode = M::Support_L; Point(100, 300); Prescribed_Border_Selected(); }},
        {"paste macro", [] { editor.Selected_Item = 1; Copy_Macro(); Paste_Macro(); }},
        {"paste support", [] { editor.Object_Mode = M::Support_P; Copy_Support_Or_Load(); Paste_Support_Or_Load(); }},
        {"delete free node", [] { editor.Selected_Item = 5; Delete_Node(); }},
        {"delete bar", [] { Delete_Rebar(); }},
        {"finish bar", [] { Finish_Bar(1); }},
        {"delete interface", [] { Delete_Interface(); }},
        {"delete border", [] { Delete_Border_Item(); }},
        {"delete condition", [] { editor.Object_Mode = M::Point_T; Delete_Condition_T(); }},
        {"delete support", [] { editor.Object_Mode = M::Support_P; Delete_Support_Or_Load(); }},
        {"delete macro", [] { editor.Selected_Item = 1; Delete_Macro(); }},
        {"abandon figure", [] { editor.Num_Polygon_Nodes = 1; Abandon_Figure(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        Recorded<Design_Changed> changes;
        c.Run();
        EXPECT_EQ(changes.Count(), 1) << c.Edit;
    }
}

TEST_F(Design_Changes, PicksCopiesAndRefusedEditsAnnounceNothing) {
    Recorded<Design_Changed> changes;
    editor.Selected_Item = 1;
    Copy_Macro();
    Copy_Border();
    Delete_Node();  // node 1 is a macro's corner
    Delete_Free_Nodes();  // its caller announces
    EXPECT_FALSE(Abandon_Figure());  // no figure
    editor.Object_Mode = M::Area_T;
    EXPECT_FALSE(Add_Area(0, 0, 0, 50));
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_EQ(project.Num_Design_Nodes, 4);
}
