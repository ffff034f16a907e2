// The chain tool. It draws single bonds and remembers the last atom of the chain between gestures: a click
// on empty space adds an atom bonded to the chain atom, a press on another atom bonds that one to it at once,
// and a drag out of the pressed atom draws a zigzag chain of bonds of the standard length along the drag,
// as long as the drag reaches, shown as it grows with its atom count in the status line; a drag that ends
// on an atom bonds that atom instead. The chain atom is marked on screen; clicking it again, pressing a bond,
// Escape or leaving the tool ends the chain.
#pragma once

#include <vector>

#include "editor/modes/bond_drawing_mode.h"

namespace ventrolo {

class TDrawContHandler : public TBondDrawingMode {
 public:
  std::uint16_t GetCursor() override;
  explicit TDrawContHandler(TMolLocalHandler& molHandler);

  void PointerMove(const TPoint& p, TPointerState keys) override;
  /// Escape between gestures ends the chain, so that the next press starts a new one.
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void DrawFeedback() override;
  void DrawDragFeedback(TGraphPort& port) override;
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
  /// The new atoms of the zigzag chain that a release now would draw; empty while the drag would make no
  /// chain (it stays at its start atom or ends on another atom).
  std::vector<TRPoint> ChainPoints() const;
  void ShowChainHint(std::size_t newAtoms);

  bool startedOnChainAtom_ = false;
  TEdAtom* chainAtom_ = nullptr;
  TEdAtom* startAtom_ = nullptr;
  TEdAtom* hoverAtom_ = nullptr;
  /// The pointer as it is, unsnapped: the chain reaches as far as it.
  TPoint pointer_{};
  std::size_t hintedAtoms_ = 0;
};

}  // namespace ventrolo
