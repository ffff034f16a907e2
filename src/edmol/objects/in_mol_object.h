// A drawing that belongs to a drawn molecule and lies over a set of its bonds or atoms: the circle of an
// aromatic ring, the curve of a delocalised system, the shaded area of a Markush part. The object refers
// to the molecule's bonds and atoms without owning them; the molecule owns the objects, paints them,
// stores them in its own record and passes its transformations on to them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/collection.h"
#include "base/geometry.h"

namespace ventrolo {

class TBaseStream;
class TEdAtom;
class TEdBond;
class TEdMol;
class TGraphPort;
class TPicture;
struct TAffineMatrix;

class TInMolObject : public TColl<TEdBond, Borrowing> {
 public:
  TInMolObject(int limit, int delta) : TColl<TEdBond, Borrowing>(limit, delta) {}
  ~TInMolObject() override;

  /// Which class the object is (kInMolAromaRings, …), for the molecule's selections by class.
  virtual std::uint8_t ClassMask() const = 0;
  /// Rebuilds the drawn shape from the present atom positions.
  virtual void Recalculate() = 0;
  /// A copy on the target molecule, whose bonds and atoms stand at the same indexes; null when it cannot be.
  virtual std::unique_ptr<TInMolObject> CloneFor(TEdMol& target) const = 0;
  /// A copy whose atoms are found in the target by work mark 1; with fragmentNo not negative every bond must
  /// carry it in its mark 1. Null when the object does not qualify.
  virtual std::unique_ptr<TInMolObject> CloneByMark(std::int32_t fragmentNo, TEdMol& target) const = 0;
  virtual void Paint(TGraphPort& port) = 0;
  /// The outline only; pen and brush are chosen.
  virtual void DrawShape(TGraphPort& port) = 0;
  virtual bool CanTransform() const { return true; }
  virtual void Rotate(TRPoint /*centre*/, float /*sine*/, float /*cosine*/) {}
  virtual void Move(float /*dx*/, float /*dy*/) {}
  virtual void Transform(const TAffineMatrix& /*matrix*/) {}
  virtual void Scale(TRPoint /*factors*/, TRPoint /*offset*/) {}
  /// Reset bounds when the object has nothing drawn.
  virtual TRect GetBoundsRect() const;

  /// Takes the object out of the molecule's list and frees it, reporting the labels of its atoms for repaint.
  static void Remove(TInMolObject* object);

  /// The molecule of the first bond, else of the first atom; null for an empty object.
  TEdMol* GetOwnerMol() const;
  /// The atoms along the bonds: for a closed chain the first is not repeated.
  std::vector<TEdAtom*> GetAtomChain() const;
  bool ContainsAtom(const TEdAtom* atom) const;
  bool ContainsBond(const TEdBond* bond) const { return IndexOf(bond) >= 0; }
  bool SharesAtom(const TInMolObject& other) const;
  bool AnySelected() const;
  bool AllSelected() const;
  void MoveSelected(float dx, float dy);
  void RotateSelected(TRPoint centre, float angle);
  void ScaleSelected(TRPoint factors, TRPoint offset);
  void RecalcIfSelected();
  /// The object's bounds with its bonds' bounds and its atoms' labels.
  TRect RepaintBounds() const;

  /// Atoms the object covers beyond its bonds (Markush shadows); null when none.
  std::unique_ptr<TColl<TEdAtom, Borrowing>> Atoms;

 protected:
  /// Called for each bond the object lets go of, after it left the list.
  virtual void LetGo(TEdBond& /*bond*/) {}
  /// Fills this object with the target's bonds and atoms at the source's indexes; raises EFail when a bond
  /// has no counterpart.
  void CopyItemsFor(const TInMolObject& source, TEdMol& target);
  /// The same, finding the target atoms by work mark 1.
  void CopyItemsByMark(const TInMolObject& source, std::int32_t fragmentNo, TEdMol& target);
  /// Fills Atoms with the counterparts of the source's atoms; those without one are left out.
  template <typename Counterpart>
  void CopyAtomsBy(const TInMolObject& source, const Counterpart& counterpart);
  /// Lets every bond go, last first.
  void ReleaseBonds();
  /// The bond's atoms whose charge was shown by the object show their own again.
  static void ShowOwnCharges(TEdBond& bond);

  /// Reads the i16 count of a list of i16 indexes; a count the rest of the stream cannot hold raises EFail.
  std::int32_t ReadIndexCount(TBaseStream& stream) const;
  /// Reads a counted list of indexes into the molecule's bond list and inserts those bonds in order; an
  /// index that names no bond raises EFail.
  void ReadBondIndexes(TBaseStream& stream, TEdMol& mol);
  /// Reads a drawing kept in a marked block behind its tag byte; read makes it from the stream for the
  /// molecule's picture. False when the drawing could not be read: the stream is then reset, reading goes on
  /// behind the block and the caller drops the drawing. A block head that cannot be read, or a molecule
  /// without a picture, raises EFail.
  bool ReadDrawingBlock(TBaseStream& stream, const TEdMol& mol, const std::function<void(TPicture&)>& read) const;
};

/// The bond of atom1's molecule between the two atoms, in either direction; null when none.
TEdBond* FindBondBetween(const TEdAtom* atom1, const TEdAtom* atom2);

/// False only when atom1 is carbon and atom2 is neither carbon nor the reference element: a carbon dropped
/// onto a heteroatom does not replace it.
bool IsFuseCompatible(const TEdAtom& atom1, const TEdAtom& atom2);

}  // namespace ventrolo
