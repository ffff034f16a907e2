// The ties between drawn atoms and other objects of a picture through 16-byte keys: a one-sided bracket of
// a polymer unit carries a key that every atom of the unit holds among its links; a Markush attachment
// point owns a key that the atoms it may bind to hold. These are the look-ups of such ties that the
// molfile and molecule conversions need.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/collection.h"
#include "base/geometry.h"
#include "system/guid.h"

namespace ventrolo {

class TDrawOneBracket;
class TEdAtom;
class TEdMol;
class TEdMolecule;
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
/// A keyed bracket whose key an atom of some molecule of the picture holds.
bool IsTiedKeyedBracket(const TPicture& picture, const TGraphObject* object);
/// Some molecule of the picture holds the key in an atom's links.
bool PictureHoldsKey(const TPicture& picture, const sys::TGUID& key);
bool HasKeyedBracket(const TPicture& picture);
/// Neither a molecule nor a keyed bracket nor a keyed group.
bool IsNonChemicalObject(const TGraphObject* object);
bool HasNonChemicalObject(const TPicture& picture);
/// The atom's links join the set.
void CollectAtomLinkKeys(const TEdAtom& atom, TKeySet& keys);
/// Every atom at any depth that owns a key of the set lays out its label again, its rectangle joining rect;
/// the set is emptied.
void RelayoutKeyOwners(TPicture& picture, TKeySet& keys, TRect& rect);
/// The union of the objects' bounds; MoveObjects moves each.
TRect UnionObjectBounds(const std::vector<TGraphObject*>& objects);
void MoveObjects(const std::vector<TGraphObject*>& objects, float dx, float dy);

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
/// The spine of one bracket: the two points SetFromTwoPoints takes.
struct TBracketSpine {
  TRPoint first;
  TRPoint second;
};
/// The brackets of one polymer unit, drawn in the form with one new key, go to the molecule's pending
/// objects; the bracket at labelIndex carries the labels. Answers the key, null without spines.
sys::TGUID AddPolymerBrackets(TEdMol& mol, std::uint8_t form, const std::vector<TBracketSpine>& spines,
                              std::size_t labelIndex, const TPolymerBracketInfo& labels);

/// A repeating unit drawn with the monomer tools: the monomer's atoms of the molecule, in atom order, what
/// its label says and the spines of its two brackets in page units, each drawn as BracketSpine gives a
/// one-sided bracket's (the left one upwards, the right one, which carries the label, downwards).
struct TMonomerUnit {
  std::vector<const TEdAtom*> atoms;
  TPolymerBracketInfo info;
  std::vector<TBracketSpine> spines;
  std::size_t labelBracket = 0;
};
/// The monomers of the molecule's picture that hold atoms of the molecule and have brackets to draw.
std::vector<TMonomerUnit> MonomerUnitsOf(const TEdMol& mol);

/// Objects tied together through keys: a molecule with every molecule and keyed bracket that shares a
/// key with it, or a keyed bracket that no molecule holds.
struct TChemicalComponent {
  std::vector<TEdMol*> molecules;
  std::vector<TDrawOneBracket*> brackets;
};
/// The next component from the object position on (index moves past the object that starts it); objects
/// in visited are taken already and join it. False when no object is left.
bool NextChemicalComponent(TPicture& picture, std::int32_t& index, std::set<const TGraphObject*>& visited,
                           bool withBrackets, TChemicalComponent& component);
/// The next component gathered into one drawn molecule on the picture (not inserted) and its molecule
/// object, built with the component option word; false when no component is left. A component that does
/// not convert raises EFail.
bool BuildMoleculeFromComponent(TPicture& picture, std::int32_t& index, std::set<const TGraphObject*>& visited,
                                std::unique_ptr<TEdMol>& mol, std::unique_ptr<TEdMolecule>& molecule);

/// The labels of the brackets of the list carrying the key move to the rightmost of them; rect takes the union of the
/// two brackets' bounds (empty when nothing moved).
void MoveBracketLabelsRight(const TColl<TGraphObject>& list, const sys::TGUID& key, TRect& rect);

}  // namespace ventrolo
