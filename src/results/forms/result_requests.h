#pragma once
// What a result window asks of the window that opens it: the panel of the
// tabs, the storage and set lists; the tabs of the line-cut window and the
// evolution plot; the evolution plot of its mix dialog. The asking window
// announces; the one asked listens while it lives, so that no window includes
// the window that includes it.

class QWidget;

/// The tabs' quantity is drawn again in the panel.
struct Result_Plot_Wanted {};
/// The tabs took another tab: the panel's evolution-point button is let go.
struct Result_Tab_Taken {};
/// The storage list chose a storage for the panel.
struct Result_Storage_Chosen {
    int Storage;
};
/// The set list read a result set: Chosen when it is the set now shown, else
/// the set shown before was read again.
struct Result_Set_Read {
    bool Chosen;
};

/// The set list went, by "Apply" or its close box: the panel lets its button go.
struct Result_Set_List_Closed {};

/// The line-cut window stands below the tabs.
struct Line_Cut_Placing {
    QWidget* Cut;
};
/// The factor for ft typed in the line-cut window, for the tabs' box.
struct Ft_Factor_Typed {
    double Value;
};
/// Whether the tabs show the reactions; false without tabs.
struct Reactions_Tab_Asked {
    bool* Shown;
};

/// The mix dialog stands beside the evolution plot.
struct Mix_Placing {
    QWidget* Mix;
};
/// The evolution plot draws the mix dialog's line: 1 at a time, 0 at a level.
struct Mix_Line_Wanted {
    int By_Time;
};
