#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "model/database.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"
#include "plot/canvas.h"
#include "plot/design_drawing.h"
#include "ui/picture.h"

namespace {

const QColor Slab(255, 200, 0), Wall(0, 200, 100), White(255, 255, 255), Black(0, 0, 0), Red(255, 0, 0);

int Node(double x, double y) {
    project.Design_Node_X.Add(x);
    project.Design_Node_Y.Add(y);
    return ++project.Num_Design_Nodes;
}

void Material(const std::string& name, QColor colour) {
    database.Materials.Add({});
    database.Materials(database.Materials.Count()).Name = name;
    database.Material_Colors.Add(Rgb(colour.red(), colour.green(), colour.blue()));
    ++database.Num_Materials;
}

// A slab 1000 by 500 with a wall on it, in a 400 × 300 picture of the default
// grid (5 mm a pixel): the slab's corners at pixels (40, 260) to (240, 160), the wall's up to y = 60.
struct Design_Picture : ::testing::Test {
    QWidget window;
    Picture* picture = new Picture(&window, "Picture1");
    void SetUp() override {
        window.resize(400, 300);
        picture->setGeometry(0, 0, 400, 300);
        picture->Set_Scale_Units(Scale_Units::Pixels);
        project = Project_State{};
        editor = Editor_State{};
        view = View_State{};
        settings = Settings_State{};
        database = Material_Database{};
        view.Rect_Grid_Shown = false;
        Material("Slab", Slab);
        Material("Wall", Wall);
        Material("Slab", QColor(0, 0, 0));  // a later namesake is never shown
        int n1 = Node(200, 200), n2 = Node(1200, 200), n3 = Node(1200, 700), n4 = Node(200, 700);
        int n5 = Node(1200, 1200), n6 = Node(200, 1200);
        Macro_Record slab;
        slab.Material = "Slab";
        slab.Corner = {0, n1, n2, n3, n4};
        Macro_Record wall;
        wall.Material = "Wall";
        wall.Corner = {0, n4, n3, n5, n6};
        project.Macros.Add(slab);
        project.Macros.Add(wall);
        project.Num_Macros = 2;
        Border_Record border;
        border.Node_1 = n1, border.Node_2 = n2;
        project.Borders.Add(border);
        project.Num_Borders = 1;
        Support_Record support;
        support.X = 700, support.Y = 200;  // fixed, pointing down
        project.Point_Supports.Add(support);
        project.Num_Point_Supports = 1;
        Load_Record load;
        load.X = 700, load.Y = 1200, load.Angle = -90;
        project.Point_Loads.Add(load);
        project.Num_Point_Loads = 1;
        Fit_View(Fit_Region(), 400, 300);
    }
    void TearDown() override {
        project = Project_State{};
        editor = Editor_State{};
        view = View_State{};
        database = Material_Database{};
    }
    QImage Draw(Design_Stage stage = Design_Stage::Design) {
        Redraw_Design(*picture, stage);
        return picture->Image();
    }
};

bool Dark(QColor c) { return c.red() + c.green() + c.blue() < 3 * 100; }

}  // namespace

TEST_F(Design_Picture, MacrosInTheirMaterialColoursOnWhitePaper) {
    QImage image = Draw();
    EXPECT_EQ(image.pixelColor(140, 210), Slab);
    EXPECT_EQ(image.pixelColor(100, 110), Wall);
    EXPECT_EQ(image.pixelColor(5, 5), White);
    EXPECT_EQ(Material_Colour("Slab"), Rgb(255, 200, 0));  // the first of the name
    EXPECT_EQ(Material_Colour("slab"), Rgb(255, 255, 255));
    // Nothing beyond the design and its symbols.
    for (int x = 270; x < 400; x += 3)
        for (int y = 0; y < 300; y += 3) ASSERT_EQ(image.pixelColor(x, y), White) << x << ", " << y;
}

TEST_F(Design_Picture, BorderIsThickAndTheCurrentOneRed) {
    QImage image = Draw();
    // The border along the slab's foot is solid ink two pixels off its line;
    // a side without a border has a thin outline only.
    EXPECT_EQ(image.pixelColor(140, 259), Black);
    EXPECT_EQ(image.pixelColor(140, 261).red(), image.pixelColor(140, 261).green());
    EXPECT_TRUE(Dark(image.pixelColor(140, 261)));
    EXPECT_EQ(image.pixelColor(42, 210), Slab);
    EXPECT_EQ(image.pixelColor(37, 210), White);

    editor.Actual_Border = 1;
    EXPECT_EQ(Draw().pixelColor(140, 259), Red);
}

TEST_F(Design_Picture, ABarShowsOnEveryFillColour) {
    Rebar_Record bar;
    bar.X[1] = 300, bar.Y[1] = 950, bar.X[2] = 1100, bar.Y[2] = 950;  // across the wall, pixel row 110
    project.Design_Rebars.Add(bar);
    project.Num_Design_Rebars = 1;
    for (QColor fill : {QColor(25, 25, 170), Red, Black, White, QColor(0, 0, 255)}) {
        database.Material_Colors[2] = Rgb(fill.red(), fill.green(), fill.blue());
        for (bool current : {false, true}) {
            editor.Object_Mode = current ? Object_Mode_Kind::Reinforcement : Object_Mode_Kind::Free;
            editor.Actual_Rebar = current ? 1 : 0;
            QImage image = Draw();
            EXPECT_EQ(image.pixelColor(140, 95), fill);
            int unlike = 0;
            for (int y = 104; y <= 116; ++y) {
                QColor p = image.pixelColor(140, y);
                if (std::abs(p.red() - fill.red()) + std::abs(p.green() - fill.green()) + std::abs(p.blue() - fill.blue()) > 200)
                    ++unlike;
            }
            EXPECT_GE(unlike, 3) << fill.name().toStdString() << " current " << current;
        }
    }
}

TEST_F(Design_Picture, ModeShowsItsItems) {
    EXPECT_EQ(Draw().pixelColor(140, 269), White);  // "Free": no supports, no loads
    editor.Object_Mode = Object_Mode_Kind::Support_P;
    QImage supports = Draw();
    QColor triangle = supports.pixelColor(140, 268);  // below the foot's middle
    EXPECT_GT(triangle.green(), 80);
    EXPECT_LT(triangle.red() + triangle.blue(), 40);
    EXPECT_EQ(supports.pixelColor(140, 56), White);

    editor.Object_Mode = Object_Mode_Kind::Load_P;
    editor.Actual_Point_Load = 1;
    QImage loads = Draw();
    EXPECT_EQ(loads.pixelColor(140, 56), Red);  // the arrow's head, on the wall's top
    EXPECT_EQ(loads.pixelColor(140, 268), White);
}

TEST_F(Design_Picture, MeshStageDrawsTheElementsOverTheDesign) {
    // The slab cut into two elements at x = 700 (pixel 140).
    for (int n = 1; n <= project.Num_Design_Nodes; ++n)
        project.Nodes.Add({project.Design_Node_X(n), project.Design_Node_Y(n)});
    project.Nodes.Add({700, 200});
    project.Nodes.Add({700, 700});
    project.Num_Nodes = project.Nodes.Count();
    auto element = [](std::string material, std::array<int, 5> corners) {
        Element_Record e;
        e.Material = material;
        e.Corner = corners;
        return e;
    };
    project.Elements(1) = element("Slab", {0, 1, 7, 8, 4});
    project.Elements(2) = element("Slab", {0, 7, 2, 3, 8});
    project.Elements(3) = element("Wall", {0, 4, 3, 5, 6});
    project.Num_Elements = 3;
    EXPECT_EQ(Draw(Design_Stage::Design).pixelColor(140, 210), Slab);
    QImage mesh = Draw(Design_Stage::Mesh);
    EXPECT_NE(mesh.pixelColor(140, 210), Slab);
    EXPECT_EQ(mesh.pixelColor(120, 210), Slab);
    EXPECT_EQ(mesh.pixelColor(100, 110), Wall);
}

TEST_F(Design_Picture, CurrentItemsOutOfRangeAndBadNodesDrawWhatIsThere) {
    editor.Actual_Border = 7, editor.Actual_Macro = -1, editor.Actual_Node = 99;
    editor.Actual_Point_Support = 3, editor.Actual_Circuit = 5, editor.Actual_Rebar = 2;
    project.Borders.Add(project.Borders(1));
    project.Borders(2).Node_2 = 40;  // no such node
    project.Num_Borders = 2;
    project.Num_Line_Loads = 3;      // more than the list holds
    project.Macros(2).Corner[3] = 0;
    using M = Object_Mode_Kind;
    for (M mode : {M::Nodes, M::Macros, M::BorderT, M::Support_P, M::Support_L, M::Load_L, M::Cooling,
                   M::Reinforcement, M::Interfaces, M::Point_T, M::Line_T, M::Area_T}) {
        editor.Object_Mode = mode;
        QImage image;
        ASSERT_NO_THROW(image = Draw()) << static_cast<int>(mode);
        EXPECT_EQ(image.pixelColor(70, 240), Slab) << static_cast<int>(mode);
        EXPECT_EQ(image.pixelColor(100, 110), White) << static_cast<int>(mode);  // the wall has lost a corner
    }
}

TEST_F(Design_Picture, DrawingChangesNothingInTheModel) {
    editor.Object_Mode = Object_Mode_Kind::Nodes;
    editor.Actual_Node = 3;
    auto macros = project.Macros;
    auto x = project.Design_Node_X;
    View_State before = view;
    Draw();
    Draw(Design_Stage::Mesh);
    EXPECT_EQ(project.Macros, macros);
    EXPECT_EQ(project.Design_Node_X, x);
    EXPECT_EQ(editor.Actual_Node, 3);
    EXPECT_EQ(view.View_X0, before.View_X0);
    EXPECT_EQ(view.View_Scale_X, before.View_Scale_X);
}

TEST_F(Design_Picture, GridFromAFileIsDrawnOnlyWhenItIsSane) {
    view.Rect_Grid_Shown = true;
    EXPECT_NE(Draw().pixelColor(300, 100), White);  // a grid point at (1500, 1000)
    struct Case {
        double step_x, step_y, x_max;
    } cases[] = {{0, 100, 2000}, {100, -5, 2000}, {1, 100, 2000}, {100, 100, 1e9}};
    for (const Case& c : cases) {
        view.Grid_X_Step = c.step_x, view.Grid_Y_Step = c.step_y, view.Grid_X_Max = c.x_max;
        EXPECT_EQ(Draw().pixelColor(300, 100), White) << c.step_x << " " << c.x_max;
    }
    view = View_State{};
    view.Polar_Grid_Shown = true;
    view.Rect_Grid_Shown = false;
    view.Polar_Angle_Step = 0;
    Fit_View(Fit_Region(), 400, 300);
    ASSERT_NO_THROW(Draw());
}

TEST_F(Design_Picture, DeepZoomKeepsTheDirectionOfALine) {
    project.Borders(1).Node_1 = Node(0, 0);
    project.Borders(1).Node_2 = Node(2000, 1500);  // the grid's diagonal
    project.Num_Macros = 0;
    for (int zoom = 0; zoom < 3; ++zoom) {  // a 2-pixel rectangle about the middle, three times
        view.Zoom_X1 = World_X(199), view.Zoom_X2 = World_X(201);
        view.Zoom_Y1 = World_Y(151), view.Zoom_Y2 = World_Y(149);
        view.Zoom_Active = true;
        Fit_View(Fit_Region(), 400, 300);
    }
    ASSERT_GT(view.View_Scale_X, 1e5);
    QImage image = Draw();
    // Through the middle at 0.75 mm up per mm across, as before the zoom.
    for (int x : {60, 200, 340}) {
        int y = static_cast<int>(std::lround(150 - (x - 200) * 0.75));
        EXPECT_EQ(image.pixelColor(x, y), Black) << x;
        EXPECT_EQ(image.pixelColor(x, y - 8), White) << x;
        EXPECT_EQ(image.pixelColor(x, y + 8), White) << x;
    }
}

TEST_F(Design_Picture, DotsAndPenLinesAtWorldPoints) {
    picture->Cls();
    Plot_Dot(*picture, 700, 450, Rgb(0, 0, 255));  // pixel (140, 210)
    EXPECT_EQ(picture->Image().pixelColor(140, 210), QColor(0, 0, 255));
    EXPECT_EQ(picture->Image().pixelColor(140, 215), White);

    picture->Fore_Color = Rgb(255, 0, 0);
    Plot_Line_Styled(*picture, 200, 1000, 3);  // moves only
    EXPECT_EQ(picture->Image().pixelColor(40, 100), White);
    Plot_Line_Styled(*picture, 1200, 1000, 2);
    EXPECT_EQ(picture->Image().pixelColor(140, 100), Red);
    EXPECT_DOUBLE_EQ(picture->Current_X, 240);
    EXPECT_DOUBLE_EQ(picture->Current_Y, 100);

    picture->Cls();
    Plot_Points(*picture);
    EXPECT_EQ(picture->Image().pixelColor(240, 60), Black);  // node 5
}

TEST_F(Design_Picture, InterfacesAreDoubleLinesInEveryModeAndTheFigureIsDrawn) {
    Interface_Record joint;
    joint.Node_1 = 4, joint.Node_2 = 3;  // the slab's top, the wall's foot
    project.Design_Interfaces.Add(joint);
    project.Num_Design_Interfaces = 1;
    QImage image = Draw();
    auto purple = [](QColor c) { return c.red() > c.green() + 40 && c.blue() > c.green() + 40; };
    EXPECT_TRUE(purple(image.pixelColor(140, 158))) << image.pixelColor(140, 158).name().toStdString();
    EXPECT_TRUE(purple(image.pixelColor(140, 162))) << image.pixelColor(140, 162).name().toStdString();
    EXPECT_EQ(image.pixelColor(140, 153), Wall);

    editor.Object_Mode = Object_Mode_Kind::Macros;
    editor.Polygon_Active = true;
    editor.Polygon_Nodes = Numbered({1, 2});  // clicked so far; the mouse at (1200, 1200)
    editor.Num_Polygon_Nodes = 2;
    editor.Mouse_X = 1200, editor.Mouse_Y = 1200;
    image = Draw();
    EXPECT_EQ(image.pixelColor(240, 110), Black);  // the rubber band to the mouse is not in the drawing
    EXPECT_EQ(image.pixelColor(140, 259), Black);
}
