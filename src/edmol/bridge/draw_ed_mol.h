// A structure shown inside a given rectangle of a picture, for an object that has to display one (a table
// cell, a list entry, a spectrum view): the molecule is brought to the standard bond length, takes the default
// drawing styles, and is scaled and centred so that it fits the rectangle with a margin, with limits on how
// large its labels and bonds may become against a reference length.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "graphics/colors.h"

namespace ventrolo {

class T2DCoordMolecule;
class TAtomStyle;
class TBondStyle;
class TGraphPort;

/// The bond length, page units, of the default drawing styles.
inline constexpr std::int32_t kDrawStandardBondLength = 83;
/// The bond length to which structures are brought before they are fitted: that of the default styles, or of
/// the named style last applied.
std::int32_t& DrawStandardBondLength();
/// The room kept free inside the target rectangle on every side, page units.
inline constexpr std::int32_t kDrawFitMargin = 8;
/// Labels never grow beyond this part of the reference length, bonds beyond the second.
inline constexpr float kDrawLabelLimit = 0.3f;
inline constexpr float kDrawBondLimit = 0.7f;

/// The picture at resolution 300 on which drawn structures live when the caller gives none.
TPicture& DefaultDrawPicture();
/// Times labels with red numbers, and the default bond style.
const TAtomStyle& DefaultDrawAtomStyle();
const TBondStyle& DefaultDrawBondStyle();

class TDrawEdMol : public TExternEdMol {
 public:
  /// The structure at its 2D coordinates with the default drawing styles, on the picture (the default one when
  /// null), brought to the standard bond length when asked. EFail for a molecule without atoms.
  static std::unique_ptr<TDrawEdMol> Create(const T2DCoordMolecule& molecule, TPicture* picture = nullptr,
                                            bool normalise = true);

  /// Lays the structure out and fits it into the rectangle; true when it was drawn into a non-empty one.
  /// Reference is the length against which label and bond sizes are judged. With applyStyle the structure
  /// takes the molecule style of the settings and, once laid out, keeps its natural size where it fits;
  /// with applyColours its labels take the colours of the chosen colour scheme.
  bool FitInto(const TRect& rect, float reference, bool applyStyle = false, bool applyColours = false);
  /// Fits first when asked (and paints nothing when that fails), then paints the structure and its monomers.
  void Draw(TGraphPort& port, bool fitFirst, const TRect& rect, float reference, bool applyStyle = false,
            bool applyColours = false);
  /// A frame around the atom's label, 3 wider on each side and 1 higher.
  void DrawAtomFrame(TGraphPort& port, const TEdAtom& atom, TColor colour) const;
  /// The next fitting lays the structure out anew.
  void InvalidateLayout() { presentBounds_.reset(); }

  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;

  /// The last target rectangle left no room: nothing is drawn and hit tests fail.
  bool NoRoom() const { return empty_; }
  const TRect& TargetRect() const { return targetRect_; }

  bool ForceNumbers = false;
  TColor NumberColour = 0xFF0000;
  /// The number colour is given only to atoms numbered by the preference.
  bool KeepNumberColour = true;
  bool LimitBondLength = true;
  bool LimitLabelSize = true;
  /// The settings ask for the default drawing: the structure is always scaled to the rectangle. Read from the
  /// settings at each fitting that applies the style or the colours.
  bool DefaultDrawing = false;
  /// A structure laid out keeps its natural size where it fits, also without the style of the settings.
  bool KeepNaturalSize = false;

 private:
  explicit TDrawEdMol(TPicture& picture) : TExternEdMol(picture) {}
  void NormaliseBondLength();
  void ReadStyleSettings();
  void ApplyNamedStyle(const std::string& name);
  void ApplyStyleAndScheme();
  void UpdateNumberDisplay();
  void Relayout(float reference);
  void MapOnto(const TRRect& source, const TRRect& destination);

  std::optional<TRRect> presentBounds_;
  TRRect naturalBounds_{};
  TRRect fittedBounds_{};
  TRect targetRect_{};
  TRect cachedRect_{};
  bool empty_ = false;
  bool applyStyle_ = false;
  bool applyColours_ = false;
  std::string styleIdentifier_;
};

}  // namespace ventrolo
