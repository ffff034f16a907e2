#include "store/float_vectors.h"

#include <type_traits>

namespace ventrolo {

namespace {

/// Hands the action the vector as its float kind, keeping its constness; another kind raises.
template <typename Vector, typename Action>
void WithFloatVector(Vector& vector, Action&& action) {
  constexpr bool kConst = std::is_const_v<Vector>;
  using Single = std::conditional_t<kConst, const TNumberVector<float>, TNumberVector<float>>;
  using Double = std::conditional_t<kConst, const TNumberVector<double>, TNumberVector<double>>;
  using Extended = std::conditional_t<kConst, const TExtendedVector, TExtendedVector>;
  if (auto* single = dynamic_cast<Single*>(&vector)) return action(*single);
  if (auto* twice = dynamic_cast<Double*>(&vector)) return action(*twice);
  if (auto* extended = dynamic_cast<Extended*>(&vector)) return action(*extended);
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
  WithFloatVector(dest, [&](auto& to) { CopyVectorElements(to, source); });
}

void AssignFromDoubleVector(TVector& dest, const TNumberVector<double>& source) {
  WithFloatVector(dest, [&](auto& to) { CopyVectorElements(to, source); });
}

}  // namespace ventrolo
