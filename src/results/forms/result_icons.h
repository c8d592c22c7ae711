#pragma once
// The pictures of the result panel's toolbar buttons, drawn here so that they
// are sharp at any screen density.

#include <QIcon>
#include <QString>

/// The picture of a button by its key: the fourteen keys of the panel's
/// toolbar, "Evolution" for the button that opens the evolution plot, and the
/// evolution plot's "Scale" and "Record"; store and zoom are the program's one pictures.
QIcon Result_Icon(const QString& key);
