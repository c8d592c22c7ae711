#pragma once
// The toolbar pictures of the program, drawn here so that they are sharp at
// any screen density. Keys are the buttons' keys.

#include <QIcon>
#include <QString>

/// The picture of a button: "Open", "Quit", "Project_information", "Design_Panel",
/// "Mesh", "Runset", "Compute", "Results", "MDV", "Print", "Units", "Units_SI",
/// "Units_Imperial", "StorePic", "Zoomin", "Zoomout", "Settings". An unknown key
/// gives a plain square.
QIcon Toolbar_Icon(const QString& key);
