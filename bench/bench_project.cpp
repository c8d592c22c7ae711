// Times saving and opening a project of 25 000 elements on a grid of
// 125 by 200 macros, with the mesh of one element per macro, and a strip of
// 16 382 macros and 32 766 nodes with a border along both long sides of
// every macro, whose mesh borders find their design borders on opening.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "base/scripted_host.h"
#include "base/text_file.h"
#include "model/database.h"
#include "model/defaults.h"
#include "model/project.h"
#include "shell/project_io.h"

namespace fs = std::filesystem;

namespace {
constexpr double Size = 50;  // [mm]

const char* Database_Text =
    "1 100\r\nConcrete\r\n2400\r\nTHER\r\n2400\r\n2.3\r\nNO H\r\nNO H\r\nNO M\r\n=====\r\n";

void Build_Grid(int Columns, int Rows) {
    Project_State& p = project;
    auto node = [Columns](int i, int j) { return j * (Columns + 1) + i + 1; };
    p.Num_Design_Nodes = p.Num_Nodes = (Columns + 1) * (Rows + 1);
    p.Design_Node_X.Reset(p.Num_Design_Nodes);
    p.Design_Node_Y.Reset(p.Num_Design_Nodes);
    p.Nodes.Reset(p.Num_Nodes);
    for (int j = 0; j <= Rows; ++j)
        for (int i = 0; i <= Columns; ++i) {
            int n = node(i, j);
            p.Design_Node_X[n] = p.Nodes[n].X = i * Size;
            p.Design_Node_Y[n] = p.Nodes[n].Y = j * Size;
        }
    p.Num_Macros = p.Num_Elements = Columns * Rows;
    p.Macros.Reset(p.Num_Macros);
    int m = 0;
    for (int j = 0; j < Rows; ++j)
        for (int i = 0; i < Columns; ++i) {
            Macro_Record& macro = p.Macros[++m];
            macro = Macro_Record{"Concrete", {0, node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)},
                                 20, 1, 0, 1, 0, 1000, 1001, 130};
            Element_Record& e = p.Elements[m];
            e.Material = macro.Material;
            e.Macro_No = m;
            for (int k = 1; k <= 4; ++k) {
                e.Corner[k] = macro.Corner[k];
                e.Dof_Nodes[2 * k - 1] = 2 * e.Corner[k] - 1;
                e.Dof_Nodes[2 * k] = 2 * e.Corner[k];
            }
            Copy_Macro_Values(macro, e);
        }
}

/// A cooled border along the bottom and the top of every macro of a strip, in the design and on the mesh.
void Add_Strip_Borders(int columns) {
    Project_State& p = project;
    auto node = [columns](int i, int j) { return j * (columns + 1) + i + 1; };
    for (int i = 0; i < columns; ++i)
        for (auto [n1, n2] : {std::pair{node(i, 0), node(i + 1, 0)}, std::pair{node(i + 1, 1), node(i, 1)}}) {
            Border_Record b;
            b.Node_1 = n1;
            b.Node_2 = n2;
            b.Thermal_Active = 1;
            p.Borders.Add(b);
            p.Mesh_Borders.Add(b);
        }
    p.Num_Borders = p.Borders.Count();
    p.Num_Mesh_Borders = p.Mesh_Borders.Count();
}

double Seconds_Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main() {
    Scripted_Host host;
    Set_Host(&host);
    std::random_device random;
    fs::path folder = fs::temp_directory_path() / ("bench_project_" + std::to_string(random()));
    fs::create_directories(folder);
    Write_File_Atomically(folder / "grid.txt", Database_Text);

    bool all_same = true;
    for (int strip = 0; strip <= 1; ++strip) {
        Init_Program();
        if (strip) {
            Build_Grid(16382, 1);
            Add_Strip_Borders(16382);
        } else {
            Build_Grid(125, 200);
        }
        database_settings.Material_File = database_settings.Material_Source_Path = folder / "grid.txt";
        project.Project_File = (folder / "grid.QIM").string();

        auto start = std::chrono::steady_clock::now();
        Save_Project();
        double save = Seconds_Since(start);
        Project_State saved = project;

        start = std::chrono::steady_clock::now();
        bool read = Read_Project(folder / "grid.QIM");
        double open = Seconds_Since(start);

        bool same = read && project.Num_Elements == saved.Num_Elements && project.Elements == saved.Elements &&
                    project.Macros == saved.Macros && project.Nodes == saved.Nodes &&
                    project.Mesh_Borders == saved.Mesh_Borders;
        std::printf("%s: %d elements, %d nodes, %d borders, %.1f MB: save %.3f s, open %.3f s%s%s\n",
                    strip ? "strip" : "grid", project.Num_Elements, project.Num_Nodes, project.Num_Borders,
                    fs::file_size(folder / "grid.QIM") / 1e6, save, open, same ? "" : ", DIFFERENT",
                    host.Messages.empty() ? "" : ", with messages");
        all_same = all_same && same && host.Messages.empty();
    }
    fs::remove_all(folder);
    return all_same ? 0 : 1;
}
