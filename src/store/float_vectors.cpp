#include "store/float_vectors.h"

namespace ventrolo {

namespace {

template <typename Action>
void WithFloatVector(const TVector& vector, Action&& action) {
  if (const auto* single = dynamic_cast<const TNumberVector<float>*>(&vector)) return action(*single);
  if (const auto* twice = dynamic_cast<const TNumberVector<double>*>(&vector)) return action(*twice);
  if (const auto* extended = dynamic_cast<const TExtendedVector*>(&vector)) return action(*extended);
  vector.VectorError("the vector holds no floating-point numbers");
}

template <typename Dest, typename Source>
void CopyVectorElements(Dest& dest, const Source& source) {
  if constexpr (std::is_same_v<Dest, Source>) {
    dest.Assign(source);
  } else {
    dest.SetCount(source.GetCount());
    for (int i = 0; i < source.GetCount(); ++i) {
      dest.Put(i, static_cast<typename Dest::Value>(source.Get(i)));
    }
  }
}

}  // namespace

bool IsFloatVector(const TVector& vector) {
  return vector.Kind() == VectorKind::Single || vector.Kind() == VectorKind::Double ||
         vector.Kind() == VectorKind::Extended;
}

void AssignSingleVectorFrom(TNumberVector<float>& dest, const TVector& source) {
  WithFloatVector(source, [&](const auto& from) { CopyVectorElements(dest, from); });
}

void AssignDoubleVectorFrom(TNumberVector<double>& dest, const TVector& source) {
  WithFloatVector(source, [&](const auto& from) { CopyVectorElements(dest, from); });
}

void AssignFromSingleVector(TVector& dest, const TNumberVector<float>& source) {
  WithFloatVector(
      dest, [&](const auto& to) { CopyVectorElements(const_cast<std::remove_cvref_t<decltype(to)>&>(to), source); });
}

void AssignFromDoubleVector(TVector& dest, const TNumberVector<double>& source) {
  WithFloatVector(
      dest, [&](const auto& to) { CopyVectorElements(const_cast<std::remove_cvref_t<decltype(to)>&>(to), source); });
}

}  // namespace ventrolo
