// The query molecule's exchange with the molecule of a drawn structure.
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/convert/ed_molecule.h"
#include "chem/query/query_molecule.h"

namespace ventrolo {
namespace {

constexpr std::string_view kNoHydrogensText = "H0";
constexpr std::string_view kAtLeastHydrogensText = "nH>";
constexpr std::string_view kNotWord = "not";

}  // namespace

std::unique_ptr<TQueryAtom> TQueryAtom::CreateFromAtom(std::int32_t atomNo, const TMolecule& molecule,
                                                       const TOldEdMolecule& editor) {
  const std::string symbol = NormalAtomSymbol(molecule.GetAtomSymbol(atomNo));
  std::vector<std::string> list;
  if (symbol == "L " || symbol == "NL")
    editor.GetAtomQueryList(molecule.GetAtomTag(atomNo, kSourceAtomTag) - 1, list, true);
  if (symbol == "A ") return std::make_unique<TQueryAtom>(atomNo, list, QueryAtomKind::AnyButHydrogen);
  if (symbol == "AH") return std::make_unique<TQueryAtom>(atomNo, list, QueryAtomKind::Any);
  if (symbol == "Q ") return std::make_unique<TQueryAtom>(atomNo, list, QueryAtomKind::Hetero);
  if (symbol == "NL") return std::make_unique<TQueryAtom>(atomNo, list, QueryAtomKind::NotList);
  if (symbol == "L ") return std::make_unique<TQueryAtom>(atomNo, list, QueryAtomKind::List);
  throw EFail("The atom " + IntToText(atomNo) + " is no query atom");
}

std::unique_ptr<TQueryMolecule> TQueryMolecule::CreateFromEdMolecule(const TEdMolecule& editor, bool foldH) {
  auto query = std::make_unique<TQueryMolecule>();
  query->Assign(editor, true);
  for (int atom = 1; atom <= query->Count(); ++atom) {
    query->SetAtomTag(atom, kSourceAtomTag, atom);
    query->SetAtomTag(atom, kHCountQueryTag, kAnyHydrogens);
    if (UpperAscii(editor.GetExtraLabel(atom)) == kNoHydrogensText) {
      query->SetAtomTag(atom, kHCountQueryTag, kNoHydrogens);
      query->HasH0 = true;
    }
  }
  if (foldH) query->FoldExplicitHydrogens();
  query->ScanStereoBonds();
  for (int atom = 1; atom <= query->Count(); ++atom) {
    try {
      std::unique_ptr<TQueryAtom> queryAtom = TQueryAtom::CreateFromAtom(atom, *query, editor);
      query->QueryAtoms.Insert(queryAtom);
    } catch (const EFail&) {
      // An ordinary atom has no query atom.
    }
  }
  query->AtomMarks.clear();
  return query;
}

void TQueryMolecule::ExportToEdMolecule(TEdMolecule* editor, bool skipHCounts) const {
  if (!editor) return;
  for (int atom = 1; atom <= std::min(Count(), editor->Count()); ++atom) {
    if (const TQueryAtom* query = GetQueryAtom(atom)) {
      switch (query->Kind) {
        case QueryAtomKind::AnyButHydrogen:
          editor->SetAtomQueryText(atom, "A ");
          break;
        case QueryAtomKind::Any:
          editor->SetAtomQueryText(atom, "AH");
          break;
        case QueryAtomKind::Hetero:
          editor->SetAtomQueryText(atom, "Q ");
          break;
        case QueryAtomKind::List:
          editor->SetAtomQueryText(atom, query->ListText(false));
          break;
        case QueryAtomKind::NotList:
          editor->SetAtomQueryText(atom, std::string(kNotWord) + query->ListText(false));
          break;
      }
    }
    if (skipHCounts) continue;
    const std::int32_t hydrogens = GetAtomTag(atom, kHCountQueryTag);
    if (hydrogens >= 1) editor->SetExtraLabel(atom, std::string(kAtLeastHydrogensText) + IntToText(hydrogens - 1));
    if (hydrogens == kNoHydrogens) editor->SetExtraLabel(atom, kNoHydrogensText);
  }
}

}  // namespace ventrolo
