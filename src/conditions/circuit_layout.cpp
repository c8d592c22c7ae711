#include "conditions/circuit_layout.h"

#include "model/project.h"

namespace {
constexpr int Max_Design_Nodes = 32767;  // pipe nodes are 16-bit in the project file
}

int Most_Pipes() { return Max_Design_Nodes - project.Num_Design_Nodes + 1; }

void Set_Number_Of_Pipes(Circuit_Record& c, int n) {
    int m = c.Num_Pipes;
    if (n == m || n < 1) return;
    // Down to one or two pipes the first pipes stay; one pipe raised to two gets its second anew.
    if (n <= 2 && !(m == 1 && n == 2)) {
        if (c.Pipe_Nodes.Count() < n) c.Pipe_Nodes.Resize(n);
        if (c.Distances.Count() < n + 1) c.Distances.Resize(n + 1);
        c.Num_Pipes = n;
        return;
    }
    Lay_Out_Pipes(c, n);
}

void Lay_Out_Pipes(Circuit_Record& c, int n) {
    int m = c.Num_Pipes;
    if (n < 2 || m < 1) return;
    // The arrays hold at least what the old count reads.
    if (c.Pipe_Nodes.Count() < m) c.Pipe_Nodes.Resize(m);
    if (c.Distances.Count() < m + 1) c.Distances.Resize(m + 1);
    double first = c.Distances[1], last = c.Distances[m + 1];
    c.Section_Nodes.Reset(n);  // no longer tied to the mesh
    int p1 = c.Pipe_Nodes[1], pm = c.Pipe_Nodes[m];
    double x = project.Design_Node_X[p1], y = project.Design_Node_Y[p1];
    double dx = (project.Design_Node_X[pm] - x) / (n - 1), dy = (project.Design_Node_Y[pm] - y) / (n - 1);
    c.Pipe_Nodes.Reset(n);
    c.Pipe_Nodes[1] = p1;
    c.Distances.Resize(n + 1);
    c.Num_Pipes = n;
    c.Distances[1] = first;
    c.Distances[n + 1] = last;
    for (int k = 2; k <= n; ++k) {
        x += dx, y += dy;
        int node = ++project.Num_Design_Nodes;
        for (List<double>* axis : {&project.Design_Node_X, &project.Design_Node_Y})
            if (axis->Count() < node) axis->Resize(node);
        project.Design_Node_X[node] = x, project.Design_Node_Y[node] = y;
        c.Pipe_Nodes[k] = node;
        if (!(c.Distances[k] > 0 && c.Distances[k] <= 20)) c.Distances[k] = 10;
    }
}

std::string Distance_From(const Circuit_Record&, int k) {
    return k == 1 ? "Inlet" : "Section " + std::to_string(k - 1);
}

std::string Distance_To(const Circuit_Record& c, int k) {
    return k == c.Num_Pipes + 1 ? "outlet" : "Section " + std::to_string(k);
}
