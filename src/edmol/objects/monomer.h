// A monomer: a numbered group of atoms of the structures on a page, drawn as a pair of brackets around
// them with an optional label at the lower right (a repeating unit). It stands in the picture's linked
// objects, refers to its atoms without owning them and is stored in the record of each molecule that
// holds one of its atoms.
//
// Monomer block of the molecule record: u8 compact (the molecule writes 0), then per monomer u16 number
// (0 ends the block), i16 atom count, i16 atom index each, u8 label length + characters, and unless compact
// u8 has brackets, [i16 bracket length + the brackets' stored payload].
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/collection.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "edmol/objects/monomer_copy.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdMol;

/// The longest label the stored form holds.
inline constexpr std::size_t kMaxMonomerLabel = 255;

class TMonomer : public TLinkedObject {
 public:
  static constexpr std::uint8_t kKind = kGraphMonomer;

  TMonomer(std::uint16_t number, TPicture* picture);

  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override;
  TRRect GetDrawBounds() const override { return GetBounds(); }

  /// The labels of the atoms, widened by 8 units and to at least twice the letter size each way, so that the
  /// brackets of a lone atom are as tall as a label and can be seen and grabbed; reset bounds without atoms.
  TRect AtomBounds() const;
  /// The height of the monomer's letters: the element font of its first atom at that atom's size; 0 without
  /// atoms.
  std::int32_t LetterSize() const;
  bool HoldsAtomOf(const TEdMol& mol) const;

  TColl<TEdAtom, Borrowing> Atoms{10, 10};
  std::string Label;
  /// The brackets' stored payload, kept as read and written back unchanged; empty for none. The brackets are
  /// drawn around the atoms wherever they are, so they follow every move of them.
  std::string BracketRecord;
  std::uint16_t Number;
  /// The number of the monomer it was copied from; 0 for none.
  std::uint16_t OriginNumber = 0;
  /// An atom left the monomer or a bond at one of its atoms changed.
  bool Changed = false;
  float Angle = 0.0f;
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
