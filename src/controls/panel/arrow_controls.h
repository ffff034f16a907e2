// The arrow controls of the panels: a list of body widths (a single stroke, or a double stroke 1 pt to 8 pt
// wide) whose entries show a sample of the body, and a small grid on which the user drags the back corner of
// the head to set its length and width in cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

/// The widest body the list offers, in points.
inline constexpr std::int32_t kWidestArrowBody = 8;

struct TArrowBodyItem {
  /// In points; 0 for the single stroke and for the mixed entry.
  std::int32_t value = 0;
  bool mixed = false;
  std::string text;
};

class TArrowBodyCombo {
 public:
  /// `mixedBody` is the width that stands for differing bodies.
  TArrowBodyCombo(bool allowNone, bool allowMixed, std::int32_t mixedBody);

  const std::vector<TArrowBodyItem>& Items() const { return items_; }
  std::vector<std::string> EntryTexts() const;
  /// The entry of the body; a width outside the list is first brought into it, in the variable as well.
  int SetBody(std::int32_t& body) const;
  /// The body of a chosen entry; without a choice the variable stays.
  void GetBody(int selected, std::int32_t& body) const;

 private:
  bool allowNone_;
  bool allowMixed_;
  std::int32_t mixedBody_;
  std::vector<TArrowBodyItem> items_;
};

/// The grid's step in pixels at 96 dpi: 7.5 rounded half away from zero.
inline constexpr int kHeadGridStep = 8;
inline constexpr std::int32_t kMaxHeadCells = 99;

/// What the head grid shows: the upper half of an arrow pointing left, its tip in the lower left corner
/// and a shaft 2 pixels high along the bottom, over a white ground dotted at every grid point.
struct THeadPicture {
  std::vector<TPoint> outline;
  std::vector<TPoint> dots;
};

class THeadsSizeControl {
 public:
  std::int32_t HeadLength() const { return length_; }
  std::int32_t HeadWidth() const { return width_; }
  /// Takes both when either differs; true when the picture changed.
  bool SetHeads(std::int32_t length, std::int32_t width);

  /// The cells of a point of the client rectangle: from the tip along and up, rounded and kept in 0..99.
  static void PointToCells(const TRect& client, TPoint point, std::int32_t& length, std::int32_t& width);
  THeadPicture Picture(const TRect& client) const;

  /// A press takes the point and holds the pointer; it tells nobody. While held, each move takes the point
  /// and tells the owner (true); the release tells it once more and lets go. Without a press a move or a
  /// release changes nothing.
  void Press(const TRect& client, TPoint point);
  bool Move(const TRect& client, TPoint point);
  bool Release();
  bool Dragging() const { return dragging_; }

 private:
  std::int32_t length_ = 0;
  std::int32_t width_ = 0;
  bool dragging_ = false;
};

}  // namespace ventrolo
