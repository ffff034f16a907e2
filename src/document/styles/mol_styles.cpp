#include "document/styles/mol_styles.h"

#include "document/objects/kind_registry.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"

namespace ventrolo {
namespace {

std::unique_ptr<TGraphStyle> LoadAtomStyle(TBaseStream& stream) { return std::make_unique<TAtomStyle>(stream); }
std::unique_ptr<TGraphStyle> LoadBondStyle(TBaseStream& stream) { return std::make_unique<TBondStyle>(stream); }

}  // namespace

void RegisterMolStyleKinds() {
  RegisterGraphStyleClass(kStyleAtom, LoadAtomStyle);
  RegisterGraphStyleClass(kStyleBond, LoadBondStyle);
  DefaultAtomStyle();
  DefaultBondStyle();
}

const TAtomStyle& DefaultAtomStyle() {
  static const TAtomStyle style;
  return style;
}

const TBondStyle& DefaultBondStyle() {
  static const TBondStyle style;
  return style;
}

}  // namespace ventrolo
