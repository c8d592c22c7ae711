#pragma once
// The one font of every picture: labels, numbers, legends and titles.

#include <QFont>

QFont Drawing_Font();
