/*
 * Builds, concatenates and inverts the affine matrices that place clips, and concatenates colour
 * transforms. Both products apply the right-hand operand first, so a parent goes on the left of
 * its child.
 */
#include "runtime/geometry.h"

#include <cmath>
#include <numbers>

namespace rt {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double r = rotationDeg * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    // At 90 degrees with scales 2 and 3 this is about {0, 2, -3, 0}, so local (1, 0) lands 2 units
    // down.
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {1, 0, 0, 1, -tx, -ty};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is chosen so that (tx, ty) maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

ColorTransform ColorTransform::operator*(const ColorTransform& in) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * in.redMultiplier;
    r.greenMultiplier = greenMultiplier * in.greenMultiplier;
    r.blueMultiplier = blueMultiplier * in.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // The outer multiplier also scales the inner offset: multiplier 0.5 and offset 10 over an
    // inner offset of 20 give 20.
    r.redOffset = redOffset + redMultiplier * in.redOffset;
    r.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
    r.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
    r.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
    return r;
}

}  // namespace rt
