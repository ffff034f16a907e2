// The bond tool. One gesture (press, optional drag, release) places an atom, draws a bond from an atom to
// a new atom or to another atom, or applies the tool to a pressed bond. The order and special kind that the
// tool draws are fixed when it is made, so one class serves every bond tool and the element tools.
#pragma once

#include <cstdint>

#include "editor/modes/bond_drawing_mode.h"
#include "edmol/bond/ed_bond.h"

namespace ventrolo {

class TDrawNormHandler : public TBondDrawingMode {
 public:
  /// order as the bond's orders; a kind other than 0 decides instead of the order.
  TDrawNormHandler(TMolLocalHandler& molHandler, std::uint8_t order, std::uint8_t kind);

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void ObjectsDeleted() override;

  std::uint8_t BondOrder() const { return bondOrder_; }
  std::uint8_t BondKind() const { return bondKind_; }

 private:
  TBondTool Tool() const { return {{}, bondOrder_, bondKind_}; }

  bool startedOnAtom_ = false;
  std::uint8_t bondOrder_;
  std::uint8_t bondKind_;
  TEdAtom* startAtom_ = nullptr;
  TEdAtom* hoverAtom_ = nullptr;
};

}  // namespace ventrolo
