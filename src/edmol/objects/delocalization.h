// A delocalised bond system of a drawn molecule: a chain or ring of bonds over which electrons or a charge
// are spread, drawn as a smooth curve beside the bonds, open for a chain and closed for a ring, optionally
// dashed. It may own a centre atom that shows the summed charge or radical of the system; the atoms of the
// system then hide their own.
//
// Stored form, one block: i32 block length (counting the whole block), u8 tag (bit 0: a centre atom index
// follows the bonds), u8 flags (kDelocClosed, kDelocDashed), u8 shape kind (kDelocShape…), [a block with tag 0
// holding the shape's record], i16 bond count, i16 bond index each (into the molecule's bond list, in chain
// order), [i16 centre atom index].
#pragma once

#include <cstdint>
#include <memory>

#include "document/shapes/draw_object.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

class TBaseStream;

enum TDelocFlags : std::uint8_t {
  kDelocClosed = 0x01,
  kDelocDashed = 0x02,
};

/// What the stored shape is.
enum TDelocShapeKind : std::uint8_t {
  kDelocShapeNone = 0,
  kDelocShapePolyline = 1,
  kDelocShapePolygon = 2,
};

class TDelocalization : public TInMolObject {
 public:
  TDelocalization(int limit, int delta, bool closed, bool dashed);
  ~TDelocalization() override;
  /// Reads the record inside its block; a bond index that names no bond raises EFail.
  static std::unique_ptr<TDelocalization> LoadRecord(TBaseStream& stream, TEdMol& mol);
  void Store(TBaseStream& stream) const override;

  std::uint8_t ClassMask() const override;
  void Recalculate() override;
  std::unique_ptr<TInMolObject> CloneFor(TEdMol& target) const override;
  std::unique_ptr<TInMolObject> CloneByMark(std::int32_t fragmentNo, TEdMol& target) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Move(float dx, float dy) override;
  void Transform(const TAffineMatrix& matrix) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  /// The shape's bounds widened by the first bond's scaled pen width; reset bounds without a shape.
  TRect GetBoundsRect() const override;

  /// Inserts the bond and marks it as lying in a delocalisation.
  int Insert(TEdBond* bond) override;

  /// The centre atom shows the summed charge (limited to ±8) or the radical of the chain; the atoms whose
  /// charge it shows hide theirs. The labels that change are reported for repaint.
  void CollectCharge(bool apply);
  /// The centre atom loses the shown charge; every chain atom shows its own again.
  void ReleaseCharge(bool apply);
  /// Collects the charge, unless a charged chain atom lies in several delocalisations: then every system that
  /// shares an atom with this one releases it.
  void UpdateCharges(bool apply);
  /// Every chain atom that carries a charge or radical hides it (after a conversion that made the centre).
  void MarkChargedAtoms();
  /// Takes the system out of its molecule and frees it. With withCentre, a centre atom that no bond touches
  /// goes too, and the former chain atoms are refreshed.
  static void RemoveSystem(TDelocalization* system, bool withCentre);

  /// The drawn curve: a polyline or, for a ring, a polygon; null when the system cannot be drawn.
  std::unique_ptr<TDrawShape> Shape;
  bool Closed = false;
  bool Dashed = false;
  /// An atom of the same molecule that shows the system's charge; not owned.
  TEdAtom* CentreAtom = nullptr;

  /// The distance of the curve from the bonds.
  float CurveDistance() const;

 protected:
  void LetGo(TEdBond& bond) override;

 private:
  void TakeLookOf(const TDelocalization& source);
};

/// The delocalisations of the molecule that contain the atom.
std::vector<TDelocalization*> DelocalizationsOfAtom(const TEdMol& mol, const TEdAtom& atom);

}  // namespace ventrolo
