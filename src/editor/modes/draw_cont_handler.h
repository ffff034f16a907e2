// The chain tool. It draws single bonds and remembers the last atom of the chain between gestures: a click
// on empty space adds an atom bonded to the chain atom, a press on another atom bonds that one to it at once,
// and a drag adds a bond from the pressed atom to the release point. The chain atom is marked on screen;
// clicking it again, pressing a bond or leaving the tool ends the chain.
#pragma once

#include "editor/modes/bond_drawing_mode.h"

namespace ventrolo {

class TDrawContHandler : public TBondDrawingMode {
 public:
  std::uint16_t GetCursor() override;
  explicit TDrawContHandler(TMolLocalHandler& molHandler);

  void PointerMove(const TPoint& p, std::uint16_t keys) override;
  void LeftButtonDown(const TPoint& p, std::uint16_t keys) override;
  void LeftButtonUp(const TPoint& p, std::uint16_t keys) override;
  void DrawFeedback() override;
  void EraseFeedback() override;
  void Deactivate() override;
  void NotifyWhileActive() override;
  void ObjectsDeleted() override;
  void ClearHotObject(bool erase) override;
  void RedrawChanged() override;

  TEdAtom* ChainAtom() const { return chainAtom_; }

 private:
  void EndChain(bool redrawMarker);
  /// The chain atom becomes the atom, highlighted.
  void MoveChainTo(TEdAtom* atom);

  bool startedOnChainAtom_ = false;
  TEdAtom* chainAtom_ = nullptr;
  TEdAtom* startAtom_ = nullptr;
  TEdAtom* hoverAtom_ = nullptr;
};

}  // namespace ventrolo
