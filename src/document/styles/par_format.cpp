#include "document/styles/par_format.h"

#include "base/numbers.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

/// 10 mm at DefaultTextResolution, rounded.
constexpr std::int32_t kDefaultTabStep = 118;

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
  if (int order = CompareValues(a.Justification, b.Justification)) return order;
  if (int order = CompareValues(a.LeftIndent, b.LeftIndent)) return order;
  if (int order = CompareValues(a.RightIndent, b.RightIndent)) return order;
  if (int order = CompareValues(a.FirstLineIndent, b.FirstLineIndent)) return order;
  if (int order = CompareValues(a.SpaceBefore, b.SpaceBefore)) return order;
  if (int order = CompareValues(a.SpaceAfter, b.SpaceAfter)) return order;
  if (int order = CompareValues(a.LineSpacingMode, b.LineSpacingMode)) return order;
  if (int order = CompareValues(a.LineSpacingAt, b.LineSpacingAt)) return order;
  return CompareValues(a.TabStep, b.TabStep);
}

void MergeParFormat(TParFormat& acc, const TParFormat& format) { ForEachField(acc, format, kMarkDifferentField); }

void ApplyDefinedParFormat(TParFormat& target, const TParFormat& format) {
  ForEachField(target, format, kTakeDefinedField);
}

}  // namespace ventrolo
