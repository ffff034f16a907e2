#include "edmol/molecule/ed_object.h"

#include <cmath>

#include "base/numbers.h"
#include "base/stream.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

TEdObject::TEdObject(TEdMol* owner) : Owner(owner) { IncludeState(kStateLayoutDue); }

TEdObject::TEdObject(TBaseStream& stream, TEdMol* owner) : TEdObject(owner) {
  const float factor = stream.ReadSingle();
  SizeFactor = std::isfinite(factor) && std::fabs(factor) >= kTinySizeFactor ? factor : 1.0f;
}

void TEdObject::Store(TBaseStream& stream) const { stream.WriteSingle(SizeFactor); }

float TEdObject::EffectiveScale() const { return SizeFactor; }

void TEdObject::CopyFrom(const TEdObject& source, TEdMol* newOwner) {
  Owner = newOwner;
  State = source.State;
  Marks = source.Marks;
  IsNew = source.IsNew;
  SizeFactor = source.SizeFactor;
}

void TEdObject::CopyStateFrom(const TEdObject& source) {
  State = source.State;
  SizeFactor = source.SizeFactor;
  ClearMarks();
  IsNew = true;
}

void TEdObject::IncludeState(std::uint8_t bits) {
  const std::uint8_t state = State | bits;
  if (state != State) State = static_cast<std::uint8_t>(state | (bits << 4));
}

void TEdObject::ExcludeState(std::uint8_t bits) {
  const std::uint8_t state = State & static_cast<std::uint8_t>(~bits);
  if (state != State) State = static_cast<std::uint8_t>(state | (bits << 4));
}

void TEdObject::ScaleSize(float factor) {
  if (GetMolPref().SizingByFactor) SizeFactor *= factor;
}

std::int32_t TEdObject::ScaledSize(float value) const {
  return TrueRound(static_cast<double>(value) * static_cast<double>(SizeFactor));
}

std::string FormatChargeText(int charge) {
  if (charge == 0) return "0";
  const int magnitude = charge < 0 ? -charge : charge;
  std::string text = magnitude >= 2 ? std::to_string(magnitude) : std::string();
  text += charge > 0 ? '+' : '-';
  return text;
}

}  // namespace ventrolo
