#pragma once
// Connects every condition dialog to the design panel that opens it: the
// border, prescribed-temperature, support, load and circuit dialogs from its
// menus, the out-of-plane dialog from its mode button.

void Connect_Condition_Windows();
