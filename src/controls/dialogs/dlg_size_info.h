// The remembered size of a resizable dialog and the anchors of its controls. Each registered control keeps
// its rectangle in the base layout; on every resize it is placed afresh from that rectangle, its edges
// following the dialog's right and bottom sides as its anchors say, so that no error adds up over many
// resizes. Controls that a Qt layout places need no anchors: the dialog then only keeps its size. The
// window rectangle lives under "Common Settings\Dialogs\" + name.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"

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
  QPointer<QWidget> Control;
  TRect Rect;  // in the dialog's client coordinates, base layout
  Anchors Anchor = 0;
};

struct TDlgSizeOptions {
  /// A restored dialog stays where it was instead of being centred on its monitor.
  bool KeepPosition = false;
  /// The first layout does not read the remembered rectangle.
  bool NoInitialLoad = false;
};

class TDlgSizeInfo : public QObject {
 public:
  /// An empty name reads and writes nothing. The dialog's present client area is the base layout.
  TDlgSizeInfo(QWidget& dialog, std::string_view name, TDlgSizeOptions options = {});
  /// Writes the dialog's rectangle when it has a name.
  ~TDlgSizeInfo() override;

  /// The dialog brings its remembered rectangle back when it is first shown, lays the anchored controls out
  /// on every resize and writes its rectangle whenever it is hidden. Without this the owner calls the
  /// operations below itself.
  void Watch();

  void AddControl(QWidget* control, Anchors anchors);
  void ApplyOnce();
  /// The first call only reads the remembered rectangle (unless told not to); later ones move the controls.
  void ApplyLayout(const TRect& newClient);
  /// Widens and heightens the rectangle to the minimum size, moving its right and bottom edges.
  void ApplyMinSize(TRect& rect) const;
  /// The smallest size of the dialog's window; the user cannot drag it smaller.
  void SetMinimumSize(std::int32_t width, std::int32_t height);
  void LoadBounds();
  /// Reads the rectangle and moves the dialog there; no centring, and the first layout is still to come.
  void LoadBoundsKeepPos();
  void SaveBounds();
  void Restore();
  /// The present layout becomes the base.
  void Recapture();

  const std::vector<TDlgSizeInfoItem>& Items() const { return items_; }
  bool Applied() const { return applied_; }
  std::int32_t MinWidth() const { return minWidth_; }
  std::int32_t MinHeight() const { return minHeight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TRect ClientRect() const;
  TRect RectInDialog(const QWidget& control) const;
  void MoveInDialog(QWidget& control, const TRect& rect) const;
  /// Moves the dialog's window, frame included, to the rectangle in screen pixels.
  void PlaceWindow(const TRect& bounds) const;
  static TRect AnchoredRect(const TDlgSizeInfoItem& item, const TRect& base, const TRect& now);

  QPointer<QWidget> dialog_;
  TRect baseClient_;
  std::string name_;
  TDlgSizeOptions options_;
  bool applied_ = false;
  std::int32_t minWidth_ = 0;
  std::int32_t minHeight_ = 0;
  std::vector<TDlgSizeInfoItem> items_;
};

}  // namespace ventrolo
