#include "editor/molecule/place_molecule.h"

#include <utility>

#include "base/exceptions.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/mol_styles.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

/// A replacing structure hangs this far below the top of the page.
constexpr std::int32_t kPlacedBelowTop = 40;
/// The carbon display switches of an atom style that placing compares.
constexpr std::size_t kShowCarbonsSwitch = 2;
constexpr std::size_t kShowTerminalCarbonsSwitch = 3;

const TAtomStyle& CurrentAtomStyle() {
  const TAtomStyle* style = EditorState().CurrentAtomStyle;
  return style != nullptr ? *style : DefaultAtomStyle();
}

const TBondStyle& CurrentBondStyle() {
  const TBondStyle* style = EditorState().CurrentBondStyle;
  return style != nullptr ? *style : DefaultBondStyle();
}

bool CarbonDisplayDiffers() {
  const TAtomStyle* defaults = EditorState().DefaultMolStyle;
  if (defaults == nullptr) return false;
  const TAtomStyle& current = CurrentAtomStyle();
  return current.Switches[kShowCarbonsSwitch] != defaults->Switches[kShowCarbonsSwitch] ||
         current.Switches[kShowTerminalCarbonsSwitch] != defaults->Switches[kShowTerminalCarbonsSwitch];
}

std::unique_ptr<TEdMol> BuildForPage(TPicture& page, const TMolecule* molecule, const TEdMol* drawn,
                                     const TPlaceOptions& options) {
  const TAtomStyle styleCopy(CurrentAtomStyle());
  if (options.Kind != TPlaceSourceKind::Drawn) {
    if (molecule == nullptr) return nullptr;
    const TExternStyles styles{.atom = &styleCopy, .bond = &CurrentBondStyle()};
    try {
      if (options.Kind == TPlaceSourceKind::MoleculeWithExtras) {
        return TExternEdMol::CreateWithExtras(*molecule, page, styles);
      }
      return TExternEdMol::Create(*molecule, page, styles);
    } catch (const EFail&) {
      return nullptr;
    }
  }
  if (drawn == nullptr) return nullptr;
  // The caller's molecule stays as it is: the page gets a copy with the page's styles.
  std::unique_ptr<TEdMol> copy = TEdMol::CreateCopy(*drawn, &page, false);
  if (copy == nullptr) return nullptr;
  if (options.Styling == TDrawnStyling::CurrentStyles) {
    copy->ApplyStyles(styleCopy, CurrentBondStyle(), 1.0f);
  } else if (options.Styling == TDrawnStyling::FontNamesOnly) {
    copy->AdoptFontNamesAll(styleCopy);
  }
  return copy;
}

}  // namespace

TEdMol* FitNewMolecule(std::unique_ptr<TEdMol> mol, TPicture& page, std::int32_t pageWidth, std::int32_t pageTop,
                       bool scale) {
  if (mol == nullptr) return nullptr;
  if (scale) ScaleEdMolToBondLength(*mol, static_cast<float>(DefaultBondLength(0.0f)));
  const TRect bounds = mol->GetBoundsRect();
  const TRPoint centre = BoundsCenter(bounds);
  mol->Move(static_cast<float>(pageWidth / 2) - centre.X, static_cast<float>(pageTop - bounds.Top + kPlacedBelowTop));
  mol->ShiftToPositive();
  // The page owns the molecule from its insertion on, also when the insertion fails.
  return mol.release()->InsertIntoPicture(page, -1);
}

bool PutMolecule(TPlacementSite& site, const TMolecule* molecule, const TEdMol* drawn, const TPlaceOptions& options) {
  if (molecule == nullptr && drawn == nullptr) return false;
  TPicture& page = site.PlacementPage();
  if (options.Check && CarbonDisplayDiffers()) site.WarnVisibilityConflict();
  std::unique_ptr<TEdMol> built = BuildForPage(page, molecule, drawn, options);
  // Nothing to place: the page is left exactly as it was, before any question is asked.
  if (built == nullptr || built->Atoms().IsEmpty()) return false;

  bool replace = false;
  if (options.Check && page.ObjectCount() > 0) {
    const TReplaceAnswer answer = site.AskReplacePage();
    if (answer == TReplaceAnswer::Cancel) return false;
    replace = answer == TReplaceAnswer::Replace;
  }
  if (replace) {
    site.BeforeReplacingPage();
    page.FreeAll();
    site.AfterReplacingPage();
  } else {
    site.ClearPageSelection();
  }
  built->SetNumberMode(2);
  const bool keepSize = options.Kind == TPlaceSourceKind::Drawn && options.Styling == TDrawnStyling::Unchanged;
  if (replace) {
    TEdMol* placed =
        FitNewMolecule(std::move(built), page, site.PlacementPageWidth(), site.PlacementPageTop(), !keepSize);
    if (placed == nullptr) return false;
    SplitMoleculeInPlace(*placed);
    site.StructurePlaced(*placed, true);
    return true;
  }
  if (!keepSize) ScaleEdMolToBondLength(*built, static_cast<float>(DefaultBondLength(0.0f)));
  if (built->HasPendingObjects()) {
    TPicture carrier(nullptr, page.Resolution());
    if (CopyEdMolToPicture(*built, carrier) == nullptr) return false;
    built.reset();
    site.InsertPlacedPicture(carrier);
    return true;
  }
  TEdMol* placed = built.get();
  if (page.Insert(std::move(built)) == nullptr) return false;
  placed->IncludeStateInAll(kStateSelected);
  site.StructurePlaced(*placed, false);
  return true;
}

}  // namespace ventrolo
