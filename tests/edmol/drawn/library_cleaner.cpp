#include "edmol/drawn/library_cleaner.h"

#include "chem/convert/clean_dll.h"
#include "chem/convert/ed_molecule.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo::test {

bool TLibraryCleaner::CleanFragment(TEdMol& fragment, const TCleanSwitches& switches) {
  std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMolLoose(fragment, false);
  if (molecule == nullptr || molecule->Count() != fragment.Atoms().Count()) return false;
  TCleanDLL library;
  if (!library.IsLoaded() || !library.CleanAll(*molecule, switches.KeepStereo)) return false;
  for (std::int32_t i = 0; i < fragment.Atoms().Count(); ++i) {
    TEdAtom* atom = fragment.Atoms().At(i);
    atom->X = static_cast<float>(molecule->Atom(i + 1)->X);
    atom->Y = static_cast<float>(molecule->Atom(i + 1)->Y);
    atom->Z = 0;
  }
  return true;
}

TCleanerScope::TCleanerScope(std::unique_ptr<TFragmentCleaner> cleaner) { SetFragmentCleaner(std::move(cleaner)); }
TCleanerScope::~TCleanerScope() { SetFragmentCleaner(nullptr); }

}  // namespace ventrolo::test
