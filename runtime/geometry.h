#pragma once
// Placement matrix, colour transform and filters of a clip, in stage units.
#include <string>
#include <vector>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// Affine 2D matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    // scale, then rotate (degrees, clockwise on screen since y points down), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

    Matrix operator*(const Matrix& inner) const;  // this ∘ inner: inner applied first
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inverse; a singular matrix inverts to the identity translated by -t, never to NaN.
    Matrix inverted() const;
    Matrix translated(double dx, double dy) const { Matrix m = *this; m.tx += dx; m.ty += dy; return m; }
    bool operator==(const Matrix&) const = default;
};

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform operator*(const ColorTransform& inner) const;  // concatenation, inner first
    bool operator==(const ColorTransform&) const = default;
};

// A filter is opaque to the runtime: renderers interpret the kind and its parameters.
struct Filter {
    std::string kind;  // "blur", "glow", "drop_shadow", ...
    std::vector<double> params;
    bool operator==(const Filter&) const = default;
};

using FilterList = std::vector<Filter>;

}  // namespace rt
