#include "edmol/bridge/markush_checks.h"

#include "chem/formula/brutto_formula.h"
#include "chem/formula/mass_query.h"
#include "chem/formula/valence.h"
#include "chem/molecule/molecule.h"

namespace ventrolo {

bool MarkushGroupsOverloaded(TMolecule& molecule) { return MarkushEndsOverloaded(molecule); }

bool HasMasslessMarkushLabel(const TMolecule& molecule) {
  const TMolDataSpecialBonds* specials = molecule.SpecialBonds();
  if (specials == nullptr) return false;
  for (const TMolDataSpecialBond* special : *specials) {
    if (!special->HasMultiAtomPlainEnd()) continue;
    for (const std::string* label : {&special->End1Label, &special->End2Label}) {
      if (TMarkushMassCalculator::IsBracketLabel(*label) &&
          TMarkushMassCalculator::BracketMass(*label, MassKind::Average) == 0)
        return true;
    }
  }
  return false;
}

}  // namespace ventrolo
