// The 2x3 affine matrix of drawings. Its six singles are stored in the order ScaleX, ScaleY, ShearXY, ShearYX,
// DX, DY, and a point maps as x' = ScaleX x + ShearXY y + DX, y' = ScaleY y + ShearYX x + DY.
#pragma once

#include "base/geometry.h"

namespace ventrolo {

struct TAffineMatrix {
  float ScaleX = 1;
  float ScaleY = 1;
  float ShearXY = 0;
  float ShearYX = 0;
  float DX = 0;
  float DY = 0;

  TRPoint Map(TRPoint p) const;
  bool IsIdentity() const { return *this == TAffineMatrix{}; }
  friend bool operator==(const TAffineMatrix&, const TAffineMatrix&) = default;
};

inline void InitIdentityMatrix(TAffineMatrix& m) { m = TAffineMatrix{}; }

TAffineMatrix TranslationMatrix(float dx, float dy);

/// Scales about the centre.
TAffineMatrix ScalingMatrix(float sx, float sy, TRPoint centre = {});

/// Turns about the centre as `RotatePointSinCos` does: a positive angle is counter-clockwise on the page.
TAffineMatrix RotationMatrix(float angle, TRPoint centre = {});

/// The matrix that applies `first`, then `second`.
TAffineMatrix ComposeMatrices(const TAffineMatrix& first, const TAffineMatrix& second);

/// The inverse; False, the result untouched, for a matrix that flattens the plane.
bool InvertMatrix(const TAffineMatrix& m, TAffineMatrix& inverse);

}  // namespace ventrolo
