// A reaction on a page is a drawing of structures, plus signs and one arrow. The scheme analysis finds
// which structures are reactants (behind the arrow's tail), which are products (beyond its head) and
// which stand beside the arrow as agents; an arrow at the right end of a row with nothing beyond its head
// continues on the row below (a wrapped scheme).
#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdMol;
class TGraphObject;
class TPicture;

/// The reactants, products and agents (the structures beside the arrow) of a scheme, each left to right;
/// the structures stay the picture's.
struct TReactionScheme {
  std::vector<TEdMol*> Reactants;
  std::vector<TEdMol*> Products;
  std::vector<TEdMol*> Agents;
};

struct TSchemeOptions {
  /// Both reactants and products must be found.
  bool Strict = false;
  /// Plus signs count as members of a side.
  bool CountPlus = false;
  /// A two-headed arrow counts as the arrow.
  bool AnyArrow = false;
  bool ShowMessages = false;
};

/// A line, polyline or arc with a head; without anyHead only one with a head at exactly one end.
/// bothEnds tells, with anyHead, whether it has heads at both ends.
bool IsArrowObject(const TGraphObject* object, bool anyHead, bool* bothEnds);
/// A text object holding exactly "+".
bool IsPlusSign(const TGraphObject* object);
/// Some object is neither a structure nor an arrow with a head nor a plus sign.
bool HasForeignObjects(const TPicture& picture);
/// An arrow with a head at either end, or any text object.
bool IsSchemeGraphic(const TGraphObject* object);
/// The picture, its groups dissolved, holds an arrow with a head or a text object.
bool PictureHasSchemeGraphics(TPicture& picture);

/// The scheme of the picture; the arrow is searched in the arrow picture (the page, when the picture is a
/// copy of the selection), or in the picture itself when there is none or the preference
/// SearchArrowInExport asks for it. Nothing when there is no single arrow, no side, a structure on both sides or a
/// structure that belongs to none; with ShowMessages the user is told.
std::optional<TReactionScheme> FindReactionScheme(TPicture& picture, TSchemeOptions options,
                                                  const TPicture* arrowPicture);

}  // namespace ventrolo
