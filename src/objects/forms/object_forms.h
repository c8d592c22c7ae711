#pragma once
// The object dialogs' place in the design panel's menus.

/// The design panel's "Show properties" and "Show coordinates" open these dialogs.
void Connect_Object_Dialogs();
