#pragma once
// Where the child windows of the main window stand, from the main window's
// outer size. All values in twips; lefts of child windows count from the
// main window's client area, the drawing-aid panel's from the screen.

struct Main_Layout {
    int Design_Width = 0;
    int Graf_Left = 0;
    int Elem_Left = 0;
    int ResB_Left = 0;
    int Panel_Height = 0;      // design, mesh, result and splitting panels
    int GenMesh_Width = 0;
    int ResA_Width = 0;
    int Design_Picture_Left = 1600;
};

/// The places for a main window of width × height, with the splitting panel
/// as wide as elem_width.
Main_Layout Child_Window_Layout(int width, int height, int elem_width);

/// The main window's size at start-up: the screen less 4000 by 2000.
struct Twips_Size {
    int Width = 0;
    int Height = 0;
};
Twips_Size Start_Size(int screen_width, int screen_height);

/// The splash window stays until that many seconds of the clock have passed:
/// t0 and t1 are the seconds of the minute at the start and now.
bool Splash_Hold_Over(int t0, int t1, int seconds = 3);
