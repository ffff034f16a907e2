// The concrete click selection tools: what a drag of the selection does (move, copy with Ctrl held when it
// starts, rotate about the selection's centre, scale from it, turn in depth) and the two tools that act on
// what a click picks (delete, flip). A drag from empty space always draws a selection outline.
#pragma once

#include <string_view>

#include "editor/modes/ps_mode_handler.h"

namespace ventrolo {

class TSelectModeHandler : public TPSModeHandler {
 public:
  /// With lasso the outline is drawn free-hand.
  TSelectModeHandler(TMolLocalHandler& molHandler, bool lasso);
  void Activate() override;
  void Deactivate() override;
  bool MoveTakesCopy() override;
  /// A click on empty page only clears the selection: clicking beside a structure never selects it.
  bool EmptyClickPicksNearby() const override { return false; }
  /// A double click on a bond selects its whole structure, with what is linked to it; with Shift the
  /// structure joins the selection. (A double click on an atom opens the atom's properties instead.)
  void LeftDoubleClick(const TPoint& p, TPointerState keys) override;

 private:
  bool lasso_;
};

/// The drags that turn or size the selection about the centre of its bounds.
/// A press that starts no drag of a structure says in the status line what the tool waits for.
class TCentredDragMode : public TPSModeHandler {
 public:
  explicit TCentredDragMode(TMolLocalHandler& molHandler) : TPSModeHandler(molHandler, kClickerSelectWholeOnDrag) {}
  void MoveStarted() override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;

 protected:
  /// What to drag, and how.
  virtual std::string_view WaitingHint() const = 0;
  TRPoint centre_{};

 private:
  bool moved_ = false;
};

class TRotateModeHandler : public TCentredDragMode {
 public:
  std::uint16_t GetCursor() override;
  using TCentredDragMode::TCentredDragMode;
  void DragSelection(TPoint from, TPoint to) override;

 protected:
  std::string_view WaitingHint() const override;
};

class TScaleModeHandler : public TCentredDragMode {
 public:
  std::uint16_t GetCursor() override;
  using TCentredDragMode::TCentredDragMode;
  bool MoveResizes() const override { return true; }
  void DragSelection(TPoint from, TPoint to) override;

 protected:
  std::string_view WaitingHint() const override;
};

/// Horizontal drags turn the selection about the vertical axis through its centre, vertical ones about the
/// horizontal axis.
class TRotate3DModeHandler : public TCentredDragMode {
 public:
  std::uint16_t GetCursor() override;
  using TCentredDragMode::TCentredDragMode;
  void DragSelection(TPoint from, TPoint to) override;

 protected:
  std::string_view WaitingHint() const override;
};

/// A click deletes the atom or bond under it; an outline deletes what it encloses.
class TDeleteModeHandler : public TPSModeHandler {
 public:
  std::uint16_t GetCursor() override;
  explicit TDeleteModeHandler(TMolLocalHandler& molHandler) : TPSModeHandler(molHandler, kClickerDelete) {}
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void BeginDragAction() override;
};

/// A click mirrors the structure under it left to right (with Ctrl top to bottom) about its centre; an
/// outline mirrors what it encloses.
class TFlipModeHandler : public TPSModeHandler {
 public:
  std::uint16_t GetCursor() override;
  explicit TFlipModeHandler(TMolLocalHandler& molHandler) : TPSModeHandler(molHandler, kClickerFlip) {}
  /// A click that picks nothing says what the tool waits for.
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void BeginDragAction() override;
};

}  // namespace ventrolo
