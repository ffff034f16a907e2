// Structures read from files come in the file's length unit. The import brings a picture to page units:
// by the fixed factor of the molfile convention (1.33 file units are the default bond length), or, when
// the bonds are far from any usual length, by scaling each molecule so that its mean bond has the default
// length, after asking ("Ventrolo_ResizeOnImport").
#pragma once

#include <array>
#include <cstdint>

#include "ports/port/attribute_records.h"

namespace ventrolo {

class TEdAtom;
class TEdMol;
class TPageStruct;
class TPicture;

/// The mean 3D length of every bond of every molecule of the picture, groups included; 0 without bonds.
float PictureMeanBondLength(const TPicture& picture);
/// The mean bond (in page units: divided by the file factor first) lies outside 0.3 to 2.0 file units.
bool NeedsResize(const TPicture& picture, bool inFileUnits);
/// Asks, when the bonds need it; without resizing, a picture in file units is converted by the factor.
bool AskResizeOnImport(TPicture& picture, bool inFileUnits, bool interactive);
void ResizeOnImport(TPicture& picture, bool inFileUnits, bool interactive);
/// Every molecule, and every keyed bracket, scaled about the centre of the picture so that the mean bond
/// has the target length.
void ScalePictureMolecules(TPicture& picture, float targetLength);
/// The molecule scaled about its centre so that its typical bond (else the mean nearest-atom distance)
/// has the target length.
void ScaleEdMolToBondLength(TEdMol& mol, float targetLength);
void ScaleEdMolToDefault(TEdMol& mol, bool markRings);
/// Each molecule whose atoms all stand on one point (a molfile that gives no coordinates) is laid out anew at
/// the usual bond length, about that point; answers how many were. Without a layout installed none is.
int LayOutCollapsedMolecules(TPicture& picture);
/// Where imported structures begin on the page: an inch in from its top-left corner, in page units.
inline constexpr float kImportOrigin = 300.0f;
/// The room between two imported structures, in page units.
inline constexpr float kImportGap = 240.0f;

/// Moves every object of the picture by the same distance.
void MoveAll(const TPicture& picture, float dx, float dy);
/// Moves the objects together so that their common bounds begin at the import origin: a molfile's
/// coordinates may lie anywhere, also off the page.
void MoveToPageOrigin(const TPicture& picture);
/// The structures of an SD file in rows from the import origin, each to the right of the one before; a row
/// ends where the whole would grow wider than the page's proportions give (null stands for the default page).
void ArrangeInRows(TPicture& picture, const TPageStruct* page);
/// Structures that begin at the import origin but reach past the page's margins are shrunk about that origin,
/// their labels and lines with them, until they fit the page; nothing when they fit already. Null stands for
/// the default page.
void ShrinkOntoPage(TPicture& picture, const TPageStruct* page);
/// A drawing that reaches off the page is brought to the import origin and shrunk onto the page (ShrinkOntoPage);
/// one that lies on the page stays as it is.
void FitOntoPage(TPicture& picture, const TPageStruct* page);
/// The colours and style words of the seven fonts of an atom style, in the order symbol, hydrogen, hydrogen
/// count, charge, valence, mass, number.
struct TAtomFontLook {
  std::array<TColor, 7> Colors{};
  std::array<std::uint16_t, 7> Styles{};
};
TAtomFontLook GetAtomFontLook(const TEdAtom& atom);
/// The atom takes a copy of its style with the colours and style words of the look; other atoms that shared
/// the style keep theirs.
void SetAtomFontLook(TEdAtom& atom, const TAtomFontLook& look);
/// The mean over the atoms of the distance to the nearest other atom in the plane; 0 without atoms.
float MeanNearestAtomDistance(const TEdMol& mol);

}  // namespace ventrolo
