#pragma once

/// The application title: the main window's caption starts with it, and a
/// message box that names no caption of its own shows it.
inline constexpr const char* Application_Title = "TAVO_VUX_KELMORIN version 8.6.2";
