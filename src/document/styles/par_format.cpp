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

/// Calls action(target field, format field, marker field) for each of the nine fields.
template <typename Action>
void ForEachField(TParFormat& target, const TParFormat& format, Action&& action) {
  const TParFormat& mixed = MixedParRecord();
  action(target.Justification, format.Justification, mixed.Justification);
  action(target.LeftIndent, format.LeftIndent, mixed.LeftIndent);
  action(target.RightIndent, format.RightIndent, mixed.RightIndent);
  action(target.FirstLineIndent, format.FirstLineIndent, mixed.FirstLineIndent);
  action(target.SpaceBefore, format.SpaceBefore, mixed.SpaceBefore);
  action(target.SpaceAfter, format.SpaceAfter, mixed.SpaceAfter);
  action(target.LineSpacingMode, format.LineSpacingMode, mixed.LineSpacingMode);
  action(target.LineSpacingAt, format.LineSpacingAt, mixed.LineSpacingAt);
  action(target.TabStep, format.TabStep, mixed.TabStep);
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

void MergeParFormat(TParFormat& acc, const TParFormat& format) { ForEachField(acc, format, kMarkDifferentField); }

void ApplyDefinedParFormat(TParFormat& target, const TParFormat& format) {
  ForEachField(target, format, kTakeDefinedField);
}

}  // namespace ventrolo
