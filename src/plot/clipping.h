#pragma once
// Clipping in picture units, in doubles, before anything reaches the painter:
// a far point of a deep zoom never becomes an integer or a fixed-point value.

#include <optional>
#include <vector>

struct Picture_Point {
    double X = 0, Y = 0;
};

struct Clip_Box {
    double Left, Top, Right, Bottom;
};

/// The part of the segment inside the box, or nothing.
std::optional<std::pair<Picture_Point, Picture_Point>> Clip_Segment(Picture_Point a, Picture_Point b,
                                                                    const Clip_Box& box);

/// The polygon cut to the box (Sutherland–Hodgman); fewer than three points when nothing is left.
std::vector<Picture_Point> Clip_Polygon(const std::vector<Picture_Point>& polygon, const Clip_Box& box);
