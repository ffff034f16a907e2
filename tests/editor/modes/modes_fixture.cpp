#include "editor/modes/modes_fixture.h"

#include <fmt/format.h>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/page_fixture.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo::test {

namespace {
constexpr int kMostIdleSteps = 100000;
}  // namespace

ModesPage::ModesPage() {
  RegisterElementsAndDrawingKinds();
  handler = AddCurrentMolHandler(base);
}

void ModesPage::Choose(std::int32_t tool) { ASSERT_TRUE(ChooseStructureTool(*handler, tool)) << tool; }

void ModesPage::Click(TPoint p, TPointerState keys) { ClickAt(base, p, keys); }

void ModesPage::Drag(TPoint from, TPoint to, TPointerState keys) { DragFromTo(base, from, to, keys); }

void ModesPage::Key(std::uint16_t key, bool autoRepeat) {
  base.KeyDown(key, autoRepeat);
  base.KeyUp(key, autoRepeat);
}

void ModesPage::Idle() {
  for (int i = 0; i < kMostIdleSteps && handler->HasIdleWork(); ++i) handler->DoIdleWork();
}

std::vector<TEdMol*> ModesPage::Molecules() const { return PageMolecules(*base.Page()); }

int ModesPage::AtomCount() const {
  int count = 0;
  for (const TEdMol* mol : Molecules()) count += mol->Atoms().Count();
  return count;
}

int ModesPage::BondCount() const {
  int count = 0;
  for (const TEdMol* mol : Molecules()) count += mol->Bonds().Count();
  return count;
}

std::string ModesPage::Snapshot() const {
  std::string text;
  for (const TEdMol* mol : Molecules()) {
    text += "mol\n";
    for (const TEdAtom* atom : mol->Atoms())
      text += fmt::format("{} {} {} {} {}\n", atom->GetElementText(), atom->LabelText, int{atom->Charge},
                          TrueRound(atom->X), TrueRound(atom->Y));
    for (const TEdBond* bond : mol->Bonds())
      text += fmt::format("{}-{} {} {} {}\n", mol->IndexOfAtom(bond->Atom1), mol->IndexOfAtom(bond->Atom2),
                          int{bond->Order}, int{bond->Kind}, bond->CustomShape);
  }
  return text;
}

std::string ModesPage::Molfile() const {
  TMemStream stream;
  if (!WritePictureMolfile(*base.Page(), stream, {})) return {};
  const auto bytes = stream.GetMemory();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace ventrolo::test
