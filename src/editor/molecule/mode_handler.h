// The common base of the structure modes. The molecule handler owns one mode at a time and passes it the
// pointer, button and key events; the modes (bond and chain drawing, click selection, template placing)
// interpret the gestures and make their changes through the handler's edit front. A mode is a tool of the
// molecule handler's base handler: the base handler gives it the pointer events that the molecule handler
// opens a step for, and the molecule handler passes it the rest. The services here are what every concrete mode shares:
// the selection outline, the nearest molecule, copying the selection, and the snapping of bond ends and points.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "editor/core/edit_tool.h"
#include "ports/port/list_port.h"

namespace ventrolo {

class TEdMol;
class TGrBaseHandler;
class TMolLocalHandler;
class TPicture;

/// The current point of a mode that has seen no event yet.
inline constexpr std::int32_t kNoModePoint = static_cast<std::int32_t>(0xC0000001u);

/// Hit kinds a mode asks the molecule handler's hit test for.
enum class THitKinds : std::uint8_t { AtomsThenBonds = 1, AtomsOnly = 2, BondsOnly = 3 };

class TModeHandler : public TEditTool {
 public:
  /// EFail without a molecule handler. The mode starts with the anchor rectangle the last mode left.
  explicit TModeHandler(TMolLocalHandler* handler);
  ~TModeHandler() override;

  // --- Hooks of the tool -----------------------------------------------------------------------
  void DrawFeedback() override;
  /// Replays what the mode recorded while a drag runs; drawn twice it is gone (XOR).
  void EraseDragFeedback(TGraphPort& port) override;
  void Activate() override;
  void NotifyWhileActive() override;
  void Timer() override;

  // --- What the concrete modes may change ---------------------------------------------------------------
  /// While a drag runs: records what the mode draws on the port from now on.
  virtual bool BeginDragRecord(TGraphPort* port);
  /// Hit test at the current point, the hot object set without drawing, the cursor renewed.
  virtual void RefreshHotObject();
  /// The same with the highlight moved.
  virtual void TrackHotObject();
  virtual void ClearHotObject(bool erase);
  /// True: the handler keeps no hot object while this mode is current.
  virtual bool HidesHotObject();
  virtual void AfterClick();
  /// Repaints the handler's changed area with the feedback taken off and put back.
  virtual void RedrawChanged();

  // --- Services ---------------------------------------------------------------------------------------------
  void ClearTextMarker();
  /// Selects what the anchor rectangle, or the lasso, encloses, redrawing the marks.
  void SelectInOutline();
  /// The lasso or the anchor rectangle on the drag port.
  void DrawSelectionOutline();
  /// The molecule whose atom or bond lies nearest the point; distance is rounded.
  TEdMol* NearestMolecule(TPoint point, std::int32_t& distance);
  /// Copies the selected graphic objects and structure parts into the picture.
  void CopySelectionToPicture(TPicture& picture, bool deselect);
  bool MovedPastTolerance();
  /// Snaps the end of a bond drawn from anchor by angle (15 degrees) and length (the bond length step):
  /// Shift inverts the preferences. True when the point changed.
  bool SnapBondEnd(TPoint anchor, TPoint& point);
  /// Ctrl with Shift inverts the grid snap; Shift alone keeps the point.
  bool SnapToGridIfWanted(TPoint& point);
  bool WantsFlip();

  TMolLocalHandler& MolHandler() const { return *molHandler_; }
  bool ShiftHeld() const;
  bool CtrlHeld() const;

  TListPort ListPort;
  TRect Anchor{};
  bool FlagA = false;
  bool FlagB = false;
  /// A click picked whole structures: a move of them puts them down deselected.
  bool RefreshSelection = false;
  /// Set by a concrete mode while it shows drag feedback; the handler starts the lasso when it rises.
  bool Dragging = false;
  TPoint CurrentPoint{kNoModePoint, kNoModePoint};
  TPointerState KeyState;
  bool ButtonDown = false;
  THitKinds HitKinds = THitKinds::AtomsThenBonds;

 private:
  static TGrBaseHandler& OwnerOf(TMolLocalHandler* handler);

  TMolLocalHandler* molHandler_;
};

}  // namespace ventrolo
