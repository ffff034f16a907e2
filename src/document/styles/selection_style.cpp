#include "document/styles/selection_style.h"

namespace ventrolo {

void MergeAtomLooks(TAtomLook& merged, const TAtomLook& other) {
  if (merged.Element != other.Element) merged.Element.clear();
  if (merged.Charge != other.Charge) merged.Charge = kMixedAtomCharge;
  if (merged.Radical != other.Radical) merged.Radical = kMixedRadical;
  if (merged.MassNumber != other.MassNumber) merged.MassNumber = kMixedAtomNumber;
  if (merged.Valence != other.Valence) merged.Valence = kMixedAtomNumber;
  if (merged.HydrogenSide != other.HydrogenSide) merged.HydrogenSide = kMixedAtomByte;
  if (merged.ShowHydrogens != other.ShowHydrogens) merged.ShowHydrogens = kMixedAtomByte;
}

}  // namespace ventrolo
