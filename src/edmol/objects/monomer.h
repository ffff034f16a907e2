// A monomer: a numbered group of atoms of the structures on a page, drawn as a pair of brackets around
// them with an optional label at the lower right (a repeating unit). It stands in the picture's linked
// objects, refers to its atoms without owning them and is stored in the record of each molecule that
// holds one of its atoms.
//
// Monomer block of the molecule record: u8 compact (the molecule writes 0), then per monomer u16 number
// (0 ends the block), i16 atom count, i16 atom index each, u8 label length + characters, and unless compact
// u8 has brackets, [i16 bracket length + the brackets' stored payload]. The angle and the label's place are
// not stored: a monomer read back stands unturned with its label beside its brackets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/collection.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/shapes/brackets.h"
#include "document/styles/font_style.h"
#include "edmol/objects/monomer_copy.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;

/// The longest label the stored form holds.
inline constexpr std::size_t kMaxMonomerLabel = 255;

class TMonomer : public TLinkedObject {
 public:
  static constexpr std::uint8_t kKind = kGraphMonomer;

  TMonomer(std::uint16_t number, TPicture* picture);
  ~TMonomer() override;
  TMonomer(const TMonomer&) = delete;
  TMonomer& operator=(const TMonomer&) = delete;

  /// Nothing without brackets or while one of the atoms is hidden.
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  /// The brackets united with the label; empty without brackets.
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override;
  TRRect GetDrawBounds() const override { return GetBounds(); }
  // The brackets and the label point follow; nothing happens without brackets.
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;

  /// The labels of the atoms, widened by 8 units and to at least twice the letter size each way, so that the
  /// brackets of a lone atom are as tall as a label and can be seen and grabbed; reset bounds without atoms.
  /// While the selection is being moved, a selected atom's label is taken where the atom now stands.
  TRect AtomBounds() const;
  /// The height of the monomer's letters: the element font of its first atom at that atom's size; 0 without
  /// atoms.
  std::int32_t LetterSize() const;
  bool HoldsAtomOf(const TEdMol& mol) const;
  /// Every atom of the monomer belongs to the molecule.
  bool LiesIn(const TEdMol& mol) const;

  /// New square brackets around the atoms, with the label beside their lower right corner, both turned by
  /// Angle about the atoms' centre; none when the atoms have no extent.
  void RebuildBrackets();
  /// The pen of the brackets and the label's letters take the size of the atoms' letters.
  void UpdateSizes();
  /// The label's letters take the face and size of the atoms' letters.
  void UpdateLabelFont();
  /// The label's text rectangle turned by Angle about its top left; empty without a label.
  TRect LabelBounds() const;
  /// The brackets' stored payload; empty without brackets.
  std::string BracketRecord() const;
  /// Brackets read from a stored payload, as they were stored; a payload that does not read leaves none.
  void LoadBracketRecord(std::string_view record);
  /// The label, angle, label place, resolution and changed mark of source; its brackets too when both hold
  /// as many atoms, else brackets built around this one's atoms.
  void TakePartsOf(const TMonomer& source);

  TColl<TEdAtom, Borrowing> Atoms{10, 10};
  std::unique_ptr<TDrawBrackets> Brackets;
  /// The resolution the brackets were last measured at: the picture's, then that of the last port painted on.
  std::int32_t Resolution = 0;
  std::string Label;
  std::uint16_t Number;
  /// The number of the monomer it was copied from; 0 for none.
  std::uint16_t OriginNumber = 0;
  /// An atom left the monomer or a bond at one of its atoms changed.
  bool Changed = false;
  /// The letters of the label.
  std::unique_ptr<TFontStyle> LabelFont;
  /// The turn of the brackets and the label, radians, counterclockwise on the page.
  float Angle = 0.0f;
  /// The top left of the label.
  float LabelX = 0.0f;
  float LabelY = 0.0f;

 private:
  /// The label beside the lower right corner of the brackets as they stand unturned.
  /// The label beside the lower right corner of the unturned frame, turned with it about its centre.
  void PlaceLabel(const TRRect& frame);
  /// The turn and the label place of brackets that were read.
  void TakeTurnOfBrackets();
};

TMonomer* FindMonomer(const TPicture& picture, std::uint16_t number);
std::uint16_t HighestMonomerNumber(const TPicture& picture);
/// The next monomer of the molecule's picture, from index on, that holds an atom of the molecule.
TMonomer* NextMonomerOf(const TEdMol& mol, std::int32_t& index);

void StoreMonomers(TBaseStream& stream, const TEdMol& mol);
/// Reads the monomer block; entries join the picture's monomers of their number, made when missing.
void LoadMonomers(TBaseStream& stream, TEdMol& mol);

/// The molecule's atoms leave every monomer; monomers left empty are freed.
void RemoveMoleculeFromMonomers(const TEdMol& mol);
void RemoveAtomFromMonomers(const TEdAtom& atom);
/// Clears the changed mark of every monomer of the picture.
void PrepareMonomerRemoval(const TPicture& picture);
/// Every monomer of the bond's atoms is marked changed.
void MarkMonomersOfBond(const TEdBond& bond);
/// Every monomer that holds atom also takes newAtom.
void AddAtomToMonomersOf(const TEdAtom& atom, TEdAtom& newAtom);
/// The sizes of every monomer, or of those that hold a selected atom.
void UpdateAllMonomers(const TPicture& picture, bool onlySelected);
/// Every linked object forgets where it was copied from, or those copied from the monomer of the number.
void ClearOriginNumbers(const TPicture& picture);
void ClearOriginNumber(const TPicture& picture, std::uint16_t number);
/// A monomer of no origin is merged into the one copied from it: that one takes its atoms and new brackets.
void MergeCopiedMonomers(TPicture& picture);
/// The monomers of the molecule follow a change of the whole molecule: those that lie in it take the change,
/// the others are built anew around their atoms.
void MonomersFollowMolecule(const TEdMol& mol, const std::function<void(TMonomer&)>& change);
/// The monomers of the picture follow a change of its selected atoms: those with every atom selected take
/// the change, those with some selected are built anew around their atoms.
void MonomersFollowSelection(const TPicture& picture, const std::function<void(TMonomer&)>& change);
/// Builds anew the brackets of every monomer of the picture that holds selected and unselected atoms.
void RebuildPartlySelectedMonomers(const TPicture& picture);
/// Paints the monomers of the molecule.
void PaintMonomersOf(const TEdMol& mol, TGraphPort& port);
/// For a copy of source on its picture: the copy's atoms join monomers that correspond to the source's
/// (same atom indexes).
void CopyMonomersOf(const TEdMol& source, const TEdMol& copy, TMonomerCopy how = TMonomerCopy::Renumber);
/// An atom of a molecule and its copy in another molecule.
struct TAtomCopy {
  const TEdAtom* original;
  TEdAtom* copy;
};
/// For copies of some atoms of a picture's molecules, made onto the picture: every monomer that holds one of
/// the originals gets a new one there, with its label, brackets and angle, that holds their copies.
void CopyMonomersOfAtoms(std::span<const TAtomCopy> copies, TPicture& picture);
/// The union of the bounds of the molecule's monomers; inverted when none.
TRRect MonomerBoundsOf(const TEdMol& mol);

}  // namespace ventrolo
