#include "base/affine.h"

#include <cmath>

#include "base/numbers.h"

namespace ventrolo {

TRPoint TAffineMatrix::Map(TRPoint p) const {
  return {static_cast<float>(static_cast<double>(ScaleX) * p.X + static_cast<double>(ShearXY) * p.Y + DX),
          static_cast<float>(static_cast<double>(ScaleY) * p.Y + static_cast<double>(ShearYX) * p.X + DY)};
}

TAffineMatrix TranslationMatrix(float dx, float dy) { return {1, 1, 0, 0, dx, dy}; }

TAffineMatrix ScalingMatrix(float sx, float sy, TRPoint centre) {
  return {sx, sy, 0, 0, centre.X - sx * centre.X, centre.Y - sy * centre.Y};
}

TAffineMatrix RotationMatrix(float angle, TRPoint centre) {
  const double c = std::cos(angle), s = std::sin(angle);
  // x' = cx + dx c + dy s, y' = cy - dx s + dy c
  return {static_cast<float>(c),
          static_cast<float>(c),
          static_cast<float>(s),
          static_cast<float>(-s),
          static_cast<float>(centre.X - c * centre.X - s * centre.Y),
          static_cast<float>(centre.Y + s * centre.X - c * centre.Y)};
}

TAffineMatrix ComposeMatrices(const TAffineMatrix& first, const TAffineMatrix& second) {
  // In row form [x y 1] the matrix is ((ScaleX, ShearYX), (ShearXY, ScaleY), (DX, DY)).
  const double a = first.ScaleX, b = first.ShearYX, c = first.ShearXY, d = first.ScaleY;
  const double A = second.ScaleX, B = second.ShearYX, C = second.ShearXY, D = second.ScaleY;
  TAffineMatrix result;
  result.ScaleX = static_cast<float>(A * a + C * b);
  result.ShearYX = static_cast<float>(B * a + D * b);
  result.ShearXY = static_cast<float>(A * c + C * d);
  result.ScaleY = static_cast<float>(B * c + D * d);
  result.DX = static_cast<float>(A * first.DX + C * first.DY + second.DX);
  result.DY = static_cast<float>(B * first.DX + D * first.DY + second.DY);
  return result;
}

bool InvertMatrix(const TAffineMatrix& m, TAffineMatrix& inverse) {
  const double determinant = static_cast<double>(m.ScaleX) * m.ScaleY - static_cast<double>(m.ShearXY) * m.ShearYX;
  if (std::fabs(determinant) < kGeometryEpsilon * kGeometryEpsilon) return false;
  const double a = m.ScaleY / determinant, b = -m.ShearXY / determinant;
  const double c = -m.ShearYX / determinant, d = m.ScaleX / determinant;
  inverse.ScaleX = static_cast<float>(a);
  inverse.ShearXY = static_cast<float>(b);
  inverse.ShearYX = static_cast<float>(c);
  inverse.ScaleY = static_cast<float>(d);
  inverse.DX = static_cast<float>(-(a * m.DX + b * m.DY));
  inverse.DY = static_cast<float>(-(c * m.DX + d * m.DY));
  return true;
}

}  // namespace ventrolo
