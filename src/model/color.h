#pragma once
// Colours are RGB values as the files store them: red + 256 green + 65536 blue.

using Color = int;

constexpr Color Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int Red_Of(Color c) { return c & 0xFF; }
constexpr int Green_Of(Color c) { return (c >> 8) & 0xFF; }
constexpr int Blue_Of(Color c) { return (c >> 16) & 0xFF; }
