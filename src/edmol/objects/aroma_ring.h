// The circle drawn inside an aromatic ring, and the charge written in its centre. Its bonds lie in ring
// order: consecutive bonds share an atom and the last shares one with the first.
//
// Stored form: u8 version (1; bit 0 says a charge follows), u8 has ellipse, [the ellipse's stored data],
// i16 bond count, i16 bond index each (into the molecule's bond list, in ring order), [i8 charge]. The circle
// is always fitted to the atoms again when a ring is read, so the writer stores no ellipse.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "edmol/objects/in_mol_object.h"
#include "edmol/objects/ring_circle.h"

namespace ventrolo {

class TBaseStream;

class TAromaRing : public TInMolObject {
 public:
  TAromaRing(int limit, int delta) : TInMolObject(limit, delta) {}
  ~TAromaRing() override;
  /// Reads the stored form; an index that names no bond of the molecule raises EFail.
  static std::unique_ptr<TAromaRing> LoadRing(TBaseStream& stream, TEdMol& mol);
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
  TRect GetBoundsRect() const override;

  /// Inserts the bond and marks it as lying in an aromatic ring.
  int Insert(TEdBond* bond) override;

  /// The ring's atom positions in ring order.
  std::vector<TRPoint> RingPolygon() const;
  /// Computes the circle anew from the atoms; fewer than 3 bonds leave the ring without one.
  void MakeCircle();

  /// The drawn circle; none for a ring too small or degenerate.
  std::optional<TRingCircle> Circle;
  std::int8_t Charge = 0;

 protected:
  void LetGo(TEdBond& bond) override;

 private:
  void PaintCharge(TGraphPort& port) const;
  /// The source's charge and circle, or a circle of its own when the source has none.
  void TakeLookOf(const TAromaRing& source);
  /// The circle as a closed polygon in page units.
  std::vector<TPoint> CirclePolygon() const;
  /// The circle through the port's own ellipse when it stands upright, else as its polygon, open or closed.
  void DrawCircle(TGraphPort& port, bool closed) const;
};

}  // namespace ventrolo
