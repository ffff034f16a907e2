// The kind bytes that name graphic objects and styles in documents. Object kinds and style kinds are two
// independent name spaces; the values are stored in files.
#pragma once

#include <cstdint>

namespace ventrolo {

enum TGraphKind : std::uint8_t {
  kGraphLine = 1,
  kGraphPolyline = 2,
  kGraphRect = 3,
  kGraphRoundRect = 4,
  kGraphEllipse = 5,
  kGraphArc = 6,
  kGraphPolygon = 7,
  kGraphText = 8,
  kGraphBrackets = 9,
  kGraphCallout = 10,
  kGraphBitmap = 11,
  kGraphOneBracket = 12,
  kGraphTable = 15,
  kGraphGroup = 32,
  /// The 1D spectrum, without and with its visible nodes; registered by the spectrum library.
  kGraphSpectrum = 212,
  kGraphSpectrumNodes = 213,
  /// The 2D NMR spectrum; registered by the spectrum library.
  kGraphSpectrum2D = 220,
  /// The drawn molecule, registered by the structure editor model.
  kGraphEdMol = 253,
  /// Monomers live in a picture's linked objects; they are never stored.
  kGraphMonomer = 254,
};

enum TStyleKind : std::uint8_t {
  kStylePen = 1,
  kStyleBrush = 2,
  kStyleFont = 3,
  kStyleArrow = 4,
  kStylePar = 5,
  kStyleCell = 6,
  kStyleTable = 7,
  kStyleAtom = 129,
  kStyleBond = 130,
  kStyleIntersect = 131,
  /// The placeholder of a style record that could not be read; never registered.
  kStyleEmpty = 200,
};

}  // namespace ventrolo
