#pragma once
// The engine's text as the widgets take it.

#include <QString>
#include <string>

/// UTF-8 text of the engine as a QString.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }
