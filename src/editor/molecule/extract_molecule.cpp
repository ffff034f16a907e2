#include "editor/molecule/extract_molecule.h"

#include <vector>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "base/resources.h"
#include "chem/convert/convert_errors.h"
#include "chem/convert/ed_molecule.h"
#include "document/pages/picture.h"
#include "editor/molecule/mol_selection.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr ResId kStructureCaption{8025};
constexpr ResId kConvertFailedText{8036};
constexpr ResId kSelectOneStructureText{8114};
constexpr ResId kNoStructureText{8117};
constexpr ResId kSelectConnectedText{8119};
constexpr ResId kSelectWholeText{8137};

void Report(ResId text) { MessageBoxRes(kStructureCaption, text, mb::kIconError); }

}  // namespace

std::unique_ptr<TEdMol> CollectMolecules(TPicture& page, bool partsAllowed, bool severalAllowed, bool withBorder,
                                         TCollectOutcome& outcome) {
  outcome = TCollectOutcome::NoMolecule;
  const bool withSelection = HasSelectedStructure(page);
  const std::vector<TEdMol*> molecules = withSelection ? SelectedPageMolecules(page) : PageMolecules(page);
  if (molecules.empty()) return nullptr;
  auto collection = std::make_unique<TEdMol>(&page);
  for (TEdMol* mol : molecules) {
    if (withSelection && !partsAllowed && mol->CountFlaggedAtoms() != mol->Atoms().Count()) {
      outcome = TCollectOutcome::PartOfAStructure;
      return nullptr;
    }
    collection->CopyAtomsFrom(*mol, withSelection, withBorder);
  }
  collection->RebuildNeighbours();
  if (!severalAllowed) {
    const std::int32_t fragments = collection->MarkFragments();
    collection->ClearAtomMark(kMarkFragment);
    if (fragments >= 2) {
      outcome = TCollectOutcome::SeveralFragments;
      return nullptr;
    }
  }
  outcome = TCollectOutcome::Collected;
  if (collection->Atoms().IsEmpty()) return nullptr;
  return collection;
}

std::unique_ptr<TEdMol> SingleMolecule(TPicture& page) {
  const TEdMol* meant = nullptr;
  if (!HasSelectedStructure(page)) {
    for (const TEdMol* mol : PageMolecules(page)) {
      if (mol->Atoms().IsEmpty()) continue;
      if (meant != nullptr) return nullptr;
      meant = mol;
    }
  } else {
    const std::vector<TEdMol*> selected = SelectedPageMolecules(page);
    if (selected.size() != 1 || selected[0]->CountFlaggedAtoms() != selected[0]->Atoms().Count()) return nullptr;
    meant = selected[0];
  }
  if (meant == nullptr) return nullptr;
  return TEdMol::CreateCopy(*meant, &page, false);
}

std::unique_ptr<TEdMolecule> ExtractMolecule(TPicture& page, std::uint32_t request) {
  const bool report = (request & kRequestReport) != 0;
  std::unique_ptr<TEdMol> taken;
  if ((request & kRequestSeveral) != 0) {
    TCollectOutcome outcome;
    taken = CollectMolecules(page, (request & kRequestParts) != 0, true, (request & kRequestBare) == 0, outcome);
    if (taken == nullptr && report) {
      if (outcome == TCollectOutcome::NoMolecule) Report(kNoStructureText);
      if (outcome == TCollectOutcome::PartOfAStructure) Report(kSelectWholeText);
    }
  } else if ((request & kRequestParts) != 0) {
    TCollectOutcome outcome;
    taken = CollectMolecules(page, true, false, false, outcome);
    if (taken == nullptr && report) Report(MoleculeCount(page) == 0 ? kNoStructureText : kSelectConnectedText);
  } else {
    taken = SingleMolecule(page);
    if (taken == nullptr && report) Report(MoleculeCount(page) == 0 ? kNoStructureText : kSelectOneStructureText);
  }
  if (taken == nullptr) return nullptr;
  taken->RebuildNeighbours();
  try {
    return CreateEdMoleculeFromEdMol(
        *taken, {.perceive = (request & kRequestPerceive) != 0, .allowQuery = (request & kRequestQueries) != 0});
  } catch (const EFail&) {
    if (report) ShowMolConvertError(LoadResStr(kConvertFailedText));
    return nullptr;
  }
}

}  // namespace ventrolo
