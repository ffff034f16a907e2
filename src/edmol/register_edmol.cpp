#include "edmol/register_edmol.h"

#include <algorithm>

#include "chem/formula/abbreviations.h"
#include "document/objects/kind_registry.h"
#include "document/text/label/chem_label_items.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/intersect_style.h"

namespace ventrolo {

namespace {

std::unique_ptr<TGraphObject> LoadEdMol(TBaseStream& stream, TPicture& owner) { return TEdMol::Load(stream, &owner); }

/// The abbreviations of structure from text in the form that atom labels mirror them: the joined form
/// (CO2Et) and the reversed one (EtO2C), each character of the first mapped to the same pattern character
/// in the second.
std::vector<TLabelAbbreviation> LabelAbbreviationsOf(const TSubStrings& table) {
  std::vector<TLabelAbbreviation> result;
  for (const TSubStrItem* item : table) {
    TLabelAbbreviation entry{item->Joined, item->Reversed, {}};
    for (const int position : item->JoinedPositions) {
      const auto& reversed = item->ReversedPositions;
      const auto found = std::find(reversed.begin(), reversed.end(), position);
      entry.MirroredIndex.push_back(found == reversed.end() ? 0 : static_cast<int>(found - reversed.begin()));
    }
    result.push_back(std::move(entry));
  }
  return result;
}

}  // namespace

void RegisterEdMol() {
  // The style kind comes first: the default crossing style is made from the preferences after it.
  RegisterGraphStyleClass(kStyleIntersect, TIntersectStyle::LoadStyle);
  DefaultIntersectStyle();
  RegisterGraphObjectClass(kGraphEdMol, LoadEdMol);
  SetLabelAbbreviations(LabelAbbreviationsOf(LoadExpandTable()));
}

}  // namespace ventrolo
