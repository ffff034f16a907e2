// The template placing tool. A prepared structure, the template, follows the pointer and is put down with a
// click: over empty space it moves freely, over an atom it attaches to it (through a new bond from its
// anchor atom, or with Shift by putting the anchor atom on the atom), over a bond it lays its anchor bond
// onto it. Tab steps through the orientations, Ctrl gives an attaching bond the standard length. On release
// the template goes onto the page and coinciding atoms are fused. As a template tool it stays for the next
// placement; otherwise (a picked or pasted copy) it is placed once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "document/pages/picture.h"
#include "editor/modes/template_placement.h"
#include "editor/molecule/mode_handler.h"

namespace ventrolo {

class TEdMol;

/// The picture that holds a template while it moves.
class TMolDragPicture : public TPicture {
 public:
  explicit TMolDragPicture(std::int32_t resolution) : TPicture(nullptr, resolution) {}
};

/// How the template sits.
enum class TAttachMode : std::uint8_t { Free = 0, AtAtom = 1, AtBond = 2 };

class TDrawTemplateHandler : public TModeHandler {
 public:
  std::uint16_t GetCursor() override;
  /// The template is a copy of source, whose anchors are given (at least one of them); EFail without either.
  static std::unique_ptr<TDrawTemplateHandler> CreateFrom(TMolLocalHandler& molHandler, bool templateTool,
                                                          const TEdMol& source, const TEdAtom* anchorAtom,
                                                          const TEdBond* anchorBond);
  /// The template is what is selected on the page, taken off it; EFail without an anchor.
  static std::unique_ptr<TDrawTemplateHandler> CreateFromSelection(TMolLocalHandler& molHandler, bool templateTool,
                                                                   TEdAtom* anchorAtom, TEdBond* anchorBond);
  ~TDrawTemplateHandler() override;

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void KeyDown(std::uint16_t key, bool autoRepeat) override;
  void KeyUp(std::uint16_t key, bool autoRepeat) override;
  void DrawDragFeedback(TGraphPort& port) override;
  void EraseDragFeedback(TGraphPort& port) override;
  void Activate() override;
  void Deactivate() override;
  void Timer() override;
  void ObjectsDeleted() override;
  void RefreshHotObject() override;
  void TrackHotObject() override;
  void ClearHotObject(bool erase) override;
  void RedrawChanged() override;
  bool HidesHotObject() override;

  TAttachMode AttachMode() const { return attachMode_; }
  bool Placed() const { return placed_; }
  /// Whether the template has been put down once (a single placement is then over).
  bool Finished() const { return finished_; }
  /// A copy taken at the point from a structure of the page lies on that structure while the pointer stays
  /// there; drawn in XOR it would blot out the original, so it is not drawn until the pointer moves.
  void HideUntilMovedFrom(TPoint point) { hiddenAt_ = point; }
  int Variant() const { return variant_; }
  int VariantCount() const { return placement_ != nullptr ? placement_->VariantCount() : 0; }
  const TPicture& DragPicture() const { return *drag_; }
  TTemplatePlacement& Placement() const { return *placement_; }

 private:
  TDrawTemplateHandler(TMolLocalHandler& molHandler, bool templateTool, std::unique_ptr<TMolDragPicture> drag);
  void TakeUp();
  void Follow();
  void FollowFreely();
  void AttachAtAtom(TEdAtom& atom);
  void AttachAtBond(TEdBond& bond);
  void ShowTemplate();
  /// Whether the copy is still at the point it was taken from the page (and so not drawn).
  bool LiesOnItsSource();
  void HideTemplate();
  /// Draws the shown template once more, in XOR on the port.
  void ReplayShownTemplate(TGraphPort& port);
  void PutDown();

  bool templateTool_;
  std::unique_ptr<TMolDragPicture> drag_;
  std::unique_ptr<TTemplatePlacement> placement_;
  /// The page atom or bond the template is attached to; at most one is set.
  TEdAtom* targetAtom_ = nullptr;
  TEdBond* targetBond_ = nullptr;
  bool fusing_ = false;
  bool standardLength_ = false;
  int variant_ = 0;
  int lastVariant_ = 1;
  bool placed_ = false;
  bool finished_ = false;
  TAttachMode attachMode_ = TAttachMode::Free;
  bool shown_ = false;
  bool firstMove_ = true;
  std::optional<TPoint> hiddenAt_;
};

}  // namespace ventrolo
