// The 1D traces in the two strips beside a 2D map: a projection, whose nodes are kept in the world frame
// and mapped onto the strip at each layout, and a slice through the data, whose values come from a source
// and are kept, so that a stored or copied slice draws without it. Direction 16 is the strip along the top
// (the trace runs horizontally), 32 the strip along the left side.
//
// Stored forms:
//   projection  block { empty block; direction: u8; nodes present: bool; [block { empty block; direction:
//               u8; count: u32; per node x, y: f32; px, py: i16 }] }
//   slice       direction: u8; block { empty block; accumulate: bool }; data window: 4 x i32; data kind,
//               two traces, reversed: u8; upper extent, lower extent, divisor: f32; trace 1 present: bool
//               [trace]; trace 2 present: bool [trace]; point counts: 2 x u32; ranges A1, B1, A2, B2: f32
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "spectra/twod/d2_matrices.h"
#include "store/base_list.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;

enum class D2TraceDirection : std::uint8_t { Top = 16, Left = 32 };

struct TD2TraceNode {
  float X = 0, Y = 0;
  std::int32_t PX = 0, PY = 0;
};

/// The nodes of a projection, walked with First and Next.
class TD2NodeList : public TBaseList<TD2TraceNode> {
 public:
  TD2NodeList() = default;
  explicit TD2NodeList(const std::vector<TD2TraceNode>& nodes) {
    for (const TD2TraceNode& node : nodes) Add(std::make_unique<TD2TraceNode>(node));
  }
  std::unique_ptr<TD2NodeList> Copy() const {
    auto copy = std::make_unique<TD2NodeList>();
    ForEachItem([&](const TD2TraceNode& node) { copy->Add(std::make_unique<TD2TraceNode>(node)); });
    return copy;
  }
};

class TD2Projection {
 public:
  explicit TD2Projection(D2TraceDirection direction) : Direction(direction) {}
  TD2Projection(const TD2Projection& source)
      : Direction(source.Direction), Nodes(source.Nodes ? source.Nodes->Copy() : nullptr), rect_(source.rect_) {}
  /// Reads the stored form; a direction other than 16 or 32 reports kStreamBadData.
  static std::unique_ptr<TD2Projection> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  bool HasNodes() const { return Nodes && Nodes->Count() > 0; }
  /// Maps the nodes onto the strip, narrowed by 3 across the trace.
  void SetRect(const TRect& rect);
  const TRect& Rect() const { return rect_; }
  /// The trace clipped to the strip less 2 across the trace, with the port's pen.
  void Paint(TGraphPort& port) const;

  D2TraceDirection Direction;
  /// None, or the nodes in the world frame.
  std::unique_ptr<TD2NodeList> Nodes;

 private:
  TRect rect_{0, 0, 10, 10};
};

/// Where a slice takes its traces from.
class TD2SliceSource {
 public:
  virtual ~TD2SliceSource() = default;
  virtual bool HasData() const = 0;
  /// The data window in data points.
  virtual TRRect Window() const = 0;
  virtual float UpperExtent() const = 0;
  virtual float LowerExtent() const = 0;
  virtual std::uint8_t Kind(D2TraceDirection direction) const = 0;
  virtual bool Reversed(D2TraceDirection direction) const = 0;
  virtual float Divisor(D2TraceDirection direction) const = 0;
  virtual bool Accumulate(D2TraceDirection direction) const = 0;
  /// The first or second trace; none when there is none.
  virtual const TD2MRealArray* Trace(D2TraceDirection direction, bool first) const = 0;
};

class TD2CalcSpectrumEntry;

/// A calculated spectrum as the source of its slices: its window, extents and axis records.
class TD2EntrySliceSource : public TD2SliceSource {
 public:
  /// The entry must outlive the source.
  explicit TD2EntrySliceSource(const TD2CalcSpectrumEntry& entry) : entry_(entry) {}
  bool HasData() const override;
  TRRect Window() const override;
  float UpperExtent() const override;
  float LowerExtent() const override;
  std::uint8_t Kind(D2TraceDirection direction) const override;
  bool Reversed(D2TraceDirection direction) const override;
  float Divisor(D2TraceDirection direction) const override;
  bool Accumulate(D2TraceDirection direction) const override;
  const TD2MRealArray* Trace(D2TraceDirection direction, bool first) const override;

 private:
  const TD2CalcSpectrumEntry& entry_;
};

class TD2SliceHandler {
 public:
  /// The data kind of two traces, one above and one below zero.
  static constexpr std::uint8_t kTwoTraceKind = 3;

  TD2SliceHandler(const TD2SliceSource* source, D2TraceDirection direction);
  /// A copy without source.
  TD2SliceHandler(const TD2SliceHandler& source);
  static std::unique_ptr<TD2SliceHandler> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  bool HasData() const { return DataKind != 0; }
  D2TraceDirection Direction() const { return direction_; }
  /// The ranges from the raw bounds over the divisor, widened when accumulating.
  void UpdateRanges();
  /// Takes what the source has, then computes the polylines for the strip.
  void SetRect(const TRect& rect);
  void Paint(TGraphPort& port) const;
  /// The number of trace values drawn.
  void SetPointCount(int count);

  float RangeA1 = 1, RangeB1 = 0, RangeA2 = 1, RangeB2 = 0;
  float RawA1 = 1, RawB1 = 0, RawA2 = 1, RawB2 = 0;
  TRect DataRect;
  std::uint8_t DataKind = 0;
  bool TwoTraces = false;
  bool Reversed = false;
  float UpperExtent = 0, LowerExtent = 0;
  float Divisor = 0;
  bool Accumulate = true;
  std::optional<TD2MRealArray> Trace1, Trace2;
  bool DrawTrace2 = true, DrawTrace1 = false;
  std::vector<TPoint> Points1, Points2;

 private:
  struct TMargins {
    bool Above = true, Below = true;
  };
  void Refresh();
  void ComputePoints(const TRect& rect, std::vector<TPoint>& points, bool first, float a, float b,
                     TMargins margins) const;

  const TD2SliceSource* source_ = nullptr;
  D2TraceDirection direction_;
  TRect rect_{0, 0, 10, 10};
};

}  // namespace ventrolo
