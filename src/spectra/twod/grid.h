// The grid of a 2D view: lines across the map at positions along each dimension, each optionally in its
// own colour. Positions that round to the same tenth are one line. Older documents kept only the
// positions; they are still written after the lines.
//
//   line   block { block { block { block {} value block, 1-byte header: bit 0 the line flag } data 1, data
//          2: i32 } value: f32 } position: f32; has colour: bool; [colour: u32]
//   lines  empty block; the sorted collection form of the lines
//   grid   block { empty block; lines of dimension 1, of dimension 2 } the positions of dimension 1 and 2,
//          each as a sorted collection of Singles
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/colors.h"
#include "spectra/twod/d2_collections.h"

namespace ventrolo {

struct TD2Gridline {
  bool LineFlag = false;
  float Position = 0;
  float LineValue = 0;
  std::int32_t LineData1 = 0, LineData2 = 0;
  bool HasColor = false;
  TColor Color = 0;
  void Store(TBaseStream& stream) const;
  static std::unique_ptr<TD2Gridline> Load(TBaseStream& stream);
};

class TD2Gridlines : public TSortedColl<TD2Gridline, float> {
 public:
  TD2Gridlines() : TSortedColl(10, 10) {}
  TD2Gridlines(const TD2Gridlines& source);
  static std::unique_ptr<TD2Gridlines> CreateFromPositions(const TSortedmRealColl* positions);

  int Compare(float a, float b) const override;
  float KeyOf(const TD2Gridline& item) const override { return item.Position; }
  /// A line at a position that rounds like an existing one replaces it; answers the line.
  TD2Gridline& AddLine(bool lineFlag, bool hasColor, float position, float lineValue, TColor color);
  TD2Gridline& AddPlainLine(bool hasColor, TColor color, float position, float lineValue) {
    return AddLine(false, hasColor, position, lineValue, color);
  }
  void StoreLines(TBaseStream& stream) const;
  void LoadLines(TBaseStream& stream);

 protected:
  Slot GetItem(TBaseStream& stream) override { return TD2Gridline::Load(stream); }
  void PutItem(TBaseStream& stream, const TD2Gridline* item) const override {
    (item ? *item : TD2Gridline()).Store(stream);
  }
  Slot DuplicateItem(const TD2Gridline& item) override { return std::make_unique<TD2Gridline>(item); }
};

class TD2Grid {
 public:
  TD2Grid() = default;
  TD2Grid(const TD2Grid& source) : Lines{source.Lines[0], source.Lines[1]} {}
  std::unique_ptr<TD2Grid> Clone() const { return std::make_unique<TD2Grid>(*this); }
  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

  /// Dimension 1, then dimension 2.
  std::array<TD2Gridlines, 2> Lines;
};

}  // namespace ventrolo
