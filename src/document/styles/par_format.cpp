#include "document/styles/par_format.h"

#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

/// 10 mm at DefaultTextResolution, rounded.
constexpr std::int32_t kDefaultTabStep = 118;

template <typename T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename T>
void MergeField(T& acc, T value, T mixed) {
  if (acc != value) acc = mixed;
}

template <typename T>
void ApplyField(T& target, T value, T mixed) {
  if (value != mixed) target = value;
}

}  // namespace

const TParFormat& DefaultParRecord() {
  static const TParFormat format{
      .Justification = kJustifyLeft, .LineSpacingMode = kSpacingSingle, .TabStep = kDefaultTabStep};
  return format;
}

const TParFormat& MixedParRecord() {
  static const TParFormat format{kMixedCode, kMixedLong, kMixedLong, kMixedLong, kMixedLong,
                                 kMixedLong, kMixedCode, kMixedLong, kMixedLong};
  return format;
}

int CompareParFormat(const TParFormat& a, const TParFormat& b) {
  if (int order = Order(a.Justification, b.Justification)) return order;
  if (int order = Order(a.LeftIndent, b.LeftIndent)) return order;
  if (int order = Order(a.RightIndent, b.RightIndent)) return order;
  if (int order = Order(a.FirstLineIndent, b.FirstLineIndent)) return order;
  if (int order = Order(a.SpaceBefore, b.SpaceBefore)) return order;
  if (int order = Order(a.SpaceAfter, b.SpaceAfter)) return order;
  if (int order = Order(a.LineSpacingMode, b.LineSpacingMode)) return order;
  if (int order = Order(a.LineSpacingAt, b.LineSpacingAt)) return order;
  return Order(a.TabStep, b.TabStep);
}

void MergeParFormat(TParFormat& acc, const TParFormat& format) {
  const TParFormat& mixed = MixedParRecord();
  MergeField(acc.Justification, format.Justification, mixed.Justification);
  MergeField(acc.LeftIndent, format.LeftIndent, mixed.LeftIndent);
  MergeField(acc.RightIndent, format.RightIndent, mixed.RightIndent);
  MergeField(acc.FirstLineIndent, format.FirstLineIndent, mixed.FirstLineIndent);
  MergeField(acc.SpaceBefore, format.SpaceBefore, mixed.SpaceBefore);
  MergeField(acc.SpaceAfter, format.SpaceAfter, mixed.SpaceAfter);
  MergeField(acc.LineSpacingMode, format.LineSpacingMode, mixed.LineSpacingMode);
  MergeField(acc.LineSpacingAt, format.LineSpacingAt, mixed.LineSpacingAt);
  MergeField(acc.TabStep, format.TabStep, mixed.TabStep);
}

void ApplyDefinedParFormat(TParFormat& target, const TParFormat& format) {
  const TParFormat& mixed = MixedParRecord();
  ApplyField(target.Justification, format.Justification, mixed.Justification);
  ApplyField(target.LeftIndent, format.LeftIndent, mixed.LeftIndent);
  ApplyField(target.RightIndent, format.RightIndent, mixed.RightIndent);
  ApplyField(target.FirstLineIndent, format.FirstLineIndent, mixed.FirstLineIndent);
  ApplyField(target.SpaceBefore, format.SpaceBefore, mixed.SpaceBefore);
  ApplyField(target.SpaceAfter, format.SpaceAfter, mixed.SpaceAfter);
  ApplyField(target.LineSpacingMode, format.LineSpacingMode, mixed.LineSpacingMode);
  ApplyField(target.LineSpacingAt, format.LineSpacingAt, mixed.LineSpacingAt);
  ApplyField(target.TabStep, format.TabStep, mixed.TabStep);
}

}  // namespace ventrolo
