#include "shell/main_layout.h"

#include <algorithm>

Main_Layout Child_Window_Layout(int width, int height, int elem_width) {
    Main_Layout l;
    l.Design_Width = width - 200;
    l.Graf_Left = width - 4100;
    // The splitting panel as wide as its captions need in the font at hand.
    l.Elem_Left = width - std::max(3400, elem_width + 96);
    l.ResB_Left = width - 4300;
    l.Panel_Height = height - 1400 < 100 ? 100 : height - 1400;
    l.GenMesh_Width = std::max(width - elem_width - 100, 400);
    l.ResA_Width = std::max(width - 4300, 400);
    return l;
}

Twips_Size Start_Size(int screen_width, int screen_height) { return {screen_width - 4000, screen_height - 2000}; }

bool Splash_Hold_Over(int t0, int t1, int seconds) {
    if (t1 < t0) t1 += 60;
    return t1 - t0 >= seconds;
}
