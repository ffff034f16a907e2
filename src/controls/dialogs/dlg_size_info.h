// The remembered size of a resizable dialog and the anchors of its controls. Each registered control keeps
// its rectangle in the base layout; on every resize it is placed afresh from that rectangle, its edges
// following the dialog's right and bottom sides as its anchors say, so that no error adds up over many
// resizes. The window rectangle lives under "Common Settings\Dialogs\" + name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "platform/ui/window.h"

namespace ventrolo {

using Anchors = std::uint8_t;
inline constexpr Anchors kAnchorLeftToRight = 1;
inline constexpr Anchors kAnchorTopToBottom = 2;
inline constexpr Anchors kAnchorRightToRight = 4;
inline constexpr Anchors kAnchorBottomToBottom = 8;
/// Moves with the right side.
inline constexpr Anchors kAnchorMoveRight = kAnchorLeftToRight | kAnchorRightToRight;
/// Moves with the lower right corner.
inline constexpr Anchors kAnchorMoveCorner = 15;

struct TDlgSizeInfoItem {
  ui::WindowHandle Wnd;
  TRect Rect;  // in the dialog's client coordinates, base layout
  Anchors Anchor = 0;
};

struct TDlgSizeOptions {
  /// A restored dialog stays where it was instead of being centred on its monitor.
  bool KeepPosition = false;
  /// The first layout does not read the remembered rectangle.
  bool NoInitialLoad = false;
};

class TDlgSizeInfo {
 public:
  /// An empty name reads and writes nothing.
  TDlgSizeInfo(ui::WindowHandle dialog, std::string_view name, TDlgSizeOptions options = {});
  /// Writes the dialog's rectangle when it has a name.
  ~TDlgSizeInfo();
  TDlgSizeInfo(const TDlgSizeInfo&) = delete;
  TDlgSizeInfo& operator=(const TDlgSizeInfo&) = delete;

  void AddControl(ui::WindowHandle control, Anchors anchors);
  void ApplyOnce();
  /// The first call only reads the remembered rectangle (unless told not to); later ones move the controls.
  void ApplyLayout(const TRect& newClient);
  /// Widens and heightens the rectangle to the minimum size, moving its right and bottom edges.
  void ApplyMinSize(TRect& rect) const;
  void LoadBounds();
  /// Reads the rectangle and moves the dialog there; no centring, and the first layout is still to come.
  void LoadBoundsKeepPos();
  void SaveBounds();
  void Restore();
  /// The present layout becomes the base.
  void Recapture();

  const std::vector<TDlgSizeInfoItem>& Items() const { return items_; }
  bool Applied() const { return applied_; }

  std::int32_t MinWidth = 0;
  std::int32_t MinHeight = 0;

 private:
  TRect RectInDialog(ui::WindowHandle control) const;
  void MoveInDialog(ui::WindowHandle control, const TRect& rect) const;
  static TRect AnchoredRect(const TDlgSizeInfoItem& item, const TRect& base, const TRect& now);

  ui::WindowHandle dialog_;
  TRect baseClient_;
  std::string name_;
  TDlgSizeOptions options_;
  bool applied_ = false;
  std::vector<TDlgSizeInfoItem> items_;
};

}  // namespace ventrolo
