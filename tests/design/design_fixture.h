#pragma once
// A fresh design in a view of 0.4 pixels per mm, and a scripted host.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "base/scripted_host.h"
#include "model/defaults.h"
#include "model/editor_state.h"
#include "model/project.h"
#include "model/settings.h"
#include "model/view_transform.h"

class Design_Test : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Project_Data();
        Default_View_Settings();
        Fit_View({0, 0, 2000, 1500}, 800, 600);
        editor.Circuit_Dialog_Shown = false;
    }

    int Node(double x, double y) {
        project.Design_Node_X.Add(x);
        project.Design_Node_Y.Add(y);
        return ++project.Num_Design_Nodes;
    }
    int Macro(std::initializer_list<int> corners) {
        Macro_Record m;
        m.Present_Until = 1000;  // present, as a drawn macro is
        int k = 1;
        for (int c : corners) m.Corner[k++] = c;
        return project.Num_Macros = project.Macros.Add(m);
    }
    /// The tested point of the searches [mm].
    void Point(double x, double y) {
        editor.Snap_X = editor.Mouse_X = x;
        editor.Snap_Y = editor.Mouse_Y = y;
    }
    template <class T>
    static int Add(List<T>& list, int& count, int node_1, int node_2) {
        T item;
        item.Node_1 = node_1;
        item.Node_2 = node_2;
        return count = list.Add(item);
    }
    std::pair<double, double> Place(int node) const {
        return {project.Design_Node_X[node], project.Design_Node_Y[node]};
    }

    Scripted_Host host;
    Host_Scope scope{host};
};
