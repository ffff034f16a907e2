#include "editor/molecule/selection_styles.h"

#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "editor/graphic/graphic_styles.h"
#include "editor/modes/atom_actions.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/style/mol_style.h"
#include "edmol/style/style_records.h"

namespace ventrolo {

namespace {

TAtomLook PropertiesOf(const TEdAtom& atom) {
  TAtomLook properties;
  properties.Element = atom.HasLabel() ? std::string() : atom.GetElementText();
  properties.Charge = atom.Charge;
  properties.Radical = atom.Radical;
  properties.MassNumber = atom.MassNumber == kNaturalMass ? 0 : atom.MassNumber;
  properties.Valence = atom.ValenceFixed ? atom.ExplicitValence : 0;
  properties.HydrogenSide = atom.ForcedHydrogenSide;
  properties.ShowHydrogens = atom.Display.ShowHydrogens ? 1 : 0;
  return properties;
}

}  // namespace

TSelectionStyle GatherSelectionStyle(const TPicture& page, std::span<TGraphObject* const> graphics) {
  TSelectionStyle style;
  std::vector<const TGraphObject*> objects(graphics.begin(), graphics.end());
  GatherGraphicStyles(objects, style);
  bool firstPen = !style.Has(kPartPen);
  bool firstFont = !style.Has(kPartFont);
  for (const TEdMol* mol : SelectedPageMolecules(page)) {
    for (const TEdBond* bond : mol->Bonds()) {
      if (!bond->IsSelected()) continue;
      CollectPenRecord(firstPen, style.Pen, DrawnBondPen(*bond), bond->SizeFactor);
      firstPen = false;
    }
    for (const TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      CollectFontRecord(firstFont, style.Font, atom->Style().SymbolFont->Info(), atom->SizeFactor);
      firstFont = false;
      const TAtomLook properties = PropertiesOf(*atom);
      if (style.AtomCount == 0) {
        style.Atoms = properties;
      } else {
        MergeAtomLooks(style.Atoms, properties);
      }
      ++style.AtomCount;
    }
  }
  if (!firstPen) style.Parts |= kPartPen;
  if (!firstFont) style.Parts |= kPartFont;
  if (style.AtomCount > 0) style.Parts |= kPartAtoms;
  return style;
}

bool ApplySelectionStyle(TPicture& page, std::span<TGraphObject* const> graphics, const TSelectionStyle& change,
                         TRect& area) {
  bool any = !graphics.empty();
  ApplyGraphicStyles(graphics, change, area);
  for (TEdMol* mol : SelectedPageMolecules(page)) {
    any = true;
    ReportRepaint(mol->GetBoundsRect());
    if (change.Has(kPartPen)) {
      TGrPenInfo solid = change.Pen;
      solid.Style = kPenSolid;
      for (TEdBond* bond : mol->Bonds()) {
        if (bond->IsSelected()) ApplyPenToBond(*bond, solid);
      }
    }
    for (TEdAtom* atom : mol->Atoms()) {
      if (!atom->IsSelected()) continue;
      if (change.Has(kPartFont)) ApplyFontToAtom(*atom, change.Font);
      if (change.Has(kPartAtoms)) SetAtomLook(*atom, change.Atoms);
    }
    mol->Update();
    ReportRepaint(mol->GetBoundsRect());
  }
  return any;
}

}  // namespace ventrolo
