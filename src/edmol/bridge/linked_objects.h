// The ties between drawn atoms and other objects of a picture through 16-byte keys: a one-sided bracket of
// a polymer unit carries a key that every atom of the unit holds among its links; a Markush attachment
// point owns a key that the atoms it may bind to hold. These are the look-ups of such ties that the
// molfile and molecule conversions need.
#pragma once

#include <set>
#include <string>

#include "base/collection.h"
#include "base/geometry.h"
#include "platform/system/guid.h"

namespace ventrolo {

class TDrawOneBracket;
class TEdAtom;
class TEdMol;
class TGraphObject;
class TPicture;

using TKeySet = std::set<sys::TGUID>;

/// What the brackets of one polymer unit say.
struct TPolymerBracketInfo {
  std::string Connectivity;  ///< the upper label
  std::uint8_t BracketKind = 8;
  std::string Label;  ///< the lower label
};

/// A one-sided bracket carrying a key.
bool IsKeyedBracket(const TGraphObject* object);
/// True when some one-sided bracket of the picture carries the key: info takes its kind and the labels of
/// the first such bracket that has any.
bool FindPolymerBracketInfo(const TPicture& picture, const sys::TGUID& key, TPolymerBracketInfo& info);
/// The two ends of a bracket's spine, as SetFromTwoPoints takes them: its fourth and its first vertex.
bool BracketSpine(const TDrawOneBracket& bracket, TRPoint& first, TRPoint& second);
/// The own keys of the atoms of the molecule.
TKeySet CollectOwnKeys(const TEdMol& mol);
/// The own keys of the atoms of every molecule of the picture.
TKeySet CollectOwnKeys(const TPicture& picture);
/// The keys of every one-sided bracket that carries one.
TKeySet CollectBracketKeys(const TPicture& picture);
/// Some atom of the molecule holds the key as a link.
bool MoleculeHoldsKey(const TEdMol& mol, const sys::TGUID& key);
/// The labels of the brackets of the list carrying the key move to the rightmost of them; rect takes the union of the
/// two brackets' bounds (empty when nothing moved).
void MoveBracketLabelsRight(const TColl<TGraphObject>& list, const sys::TGUID& key, TRect& rect);

}  // namespace ventrolo
