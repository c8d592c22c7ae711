#pragma once
// Connects the border, prescribed-temperature and out-of-plane dialogs to the
// design panel that opens them.

void Connect_Condition_Windows();
