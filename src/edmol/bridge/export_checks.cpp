#include "edmol/bridge/export_checks.h"

#include <algorithm>
#include <vector>

#include "base/prompt.h"
#include "chem/molfile/sdf_records.h"
#include "document/pages/picture.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/bridge/picture_keys.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::string_view kCoordinatingKey = "Ventrolo_CoordinatingBonds";
constexpr std::string_view kExpandKey = "Ventrolo_ExpandOnExport";
constexpr std::string_view kNumberingKey = "Ventrolo_NumberingIn";
constexpr std::string_view kPolymerLabelKey = "Ventrolo_PolymerLabelIn";
constexpr std::string_view kExportKey = "Ventrolo_Export";
constexpr std::string_view kLineEnd = "\r\n";

std::string KeyFor(std::string_view prefix, std::string_view formatName) {
  std::string key(prefix);
  for (const char c : formatName)
    if (c != ' ') key += c;
  return key;
}

template <typename Test>
bool AnyBond(const TPicture& picture, Test&& test) {
  bool found = false;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) {
    if (!found) found = mol.Bonds().FirstThat([&](const TEdBond* bond) { return test(*bond); }) != nullptr;
  });
  return found;
}

template <typename Test>
bool AnyAtom(const TPicture& picture, Test&& test) {
  bool found = false;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) {
    if (!found) found = mol.Atoms().FirstThat([&](const TEdAtom* atom) { return test(*atom); }) != nullptr;
  });
  return found;
}

int Ask(std::string_view key, const std::string& text, std::uint32_t buttons) {
  return AskRemembered(key, text, bridge_text::kQuestionCaption, buttons | mb::kIconQuestion);
}

bool HasStereoVariant(const TEdBond& bond) {
  return (bond.Order == kOrderWedge || bond.Order == kOrderHash) && bond.Position > 1;
}

/// The loss lines of the kinds that the file writes in a plainer form.
void ListLosses(const TPicture& picture, std::string_view formatName, std::string& losses) {
  struct TLoss {
    std::uint8_t kind;
    int feature;  ///< offset of the feature text from the first one; the result follows it
  };
  constexpr TLoss kLosses[] = {
      {kKindAromaticBothDashed, 0}, {kKindSemiboldDouble, 2}, {kKindHollowWedge, 4}, {kKindQuadruple, 6}};
  for (const TLoss& loss : kLosses) {
    if (!AnyBond(picture, [&](const TEdBond& bond) { return bond.Kind == loss.kind; })) continue;
    const auto first = bridge_text::kFirstLossFeature.id;
    const std::string feature = LoadResStr(ResId{static_cast<std::uint16_t>(first + loss.feature)});
    const std::string becomes = LoadResStr(ResId{static_cast<std::uint16_t>(first + loss.feature + 1)});
    losses += FillFormatText(bridge_text::kLossLine, formatName, feature, becomes);
    losses += kLineEnd;
  }
  if (AnyBond(picture, HasStereoVariant)) {
    losses += FillFormatText(bridge_text::kStereoVariantLine, formatName);
    losses += kLineEnd;
  }
}

bool IsExpandable(TEdAtom& atom) {
  return atom.HasAbbreviationLabel(true, true, true) && atom.InterpretLabel(false) == kLabelInterpreted &&
         atom.Group != nullptr;
}

int CountExpandableLabels(const TPicture& picture) {
  int count = 0;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) {
    for (TEdAtom* atom : mol.Atoms()) count += IsExpandable(*atom) ? 1 : 0;
  });
  return count;
}

std::unique_ptr<TPicture> CopyOf(TPicture& picture) {
  auto copy = std::make_unique<TPicture>(nullptr, picture.Resolution());
  copy->AddPicture(picture);
  return copy;
}

void ExpandLabels(TPicture& picture) {
  // An expansion puts its group into the picture for a while, which may move the picture's list of objects:
  // the molecules are gathered before any is expanded.
  std::vector<TEdMol*> molecules;
  ForEachPictureMolecule(picture, [&](TEdMol& mol) { molecules.push_back(&mol); });
  for (TEdMol* mol : molecules)
    if (picture.IndexOfObject(mol) >= 0) ExpandPictureLabels(*mol);
}

bool HasUnknownPolymerLabel(const TPicture& picture) {
  TKeySet keys;
  bool unknown = false;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) {
    for (const TEdAtom* atom : mol.Atoms()) keys.insert(atom->Links.begin(), atom->Links.end());
    for (const TMonomerUnit& unit : MonomerUnitsOf(mol))
      unknown = unknown || !PolymerLabelToSgroupType(unit.info.Label).mapped;
  });
  if (unknown) return true;
  for (const sys::TGUID& key : keys) {
    TPolymerBracketInfo info;
    if (FindPolymerBracketInfo(picture, key, info) && !PolymerLabelToSgroupType(info.Label).mapped) return true;
  }
  return false;
}

}  // namespace

bool ExceedsV2000(const TPicture& picture) {
  std::int64_t atoms = 0;
  std::int64_t bonds = kV2000ReservedBonds;
  ForEachPictureMolecule(picture, [&](const TEdMol& mol) {
    atoms += mol.Atoms().Count();
    bonds += mol.Bonds().Count();
  });
  return atoms > kMaxV2000Atoms || bonds > kMaxV2000Atoms;
}

bool ConfirmMolfileExportLosses(TMolfileExportTarget& target, std::string_view formatName,
                                TMolfileExportOptions options, std::string& losses, std::string& why) {
  losses.clear();
  why.clear();
  const auto refuseSize = [&] {
    why = FillFormatText(bridge_text::kTooLargeForV2000, formatName);
    if (options.interactive) MessageBoxRes(bridge_text::kErrorCaption, why, mb::kOk | mb::kIconError);
    return false;
  };
  if (!options.allowV3000 && ExceedsV2000(*target.picture)) return refuseSize();

  TMolfileWriteSwitches& switches = MolfileWriteSwitches();
  switches.WriteCoordinatingBonds = true;
  if (options.interactive) {
    if (AnyBond(*target.picture, [](const TEdBond& bond) { return bond.Order == kOrderCoordinating; })) {
      const int answer = Ask(KeyFor(kCoordinatingKey, formatName),
                             FillFormatText(bridge_text::kCoordinatingBonds, formatName), mb::kYesNoCancel);
      if (answer == mb::kIdCancel) return false;
      switches.WriteCoordinatingBonds = answer == mb::kIdYes;
    }
    ListLosses(*target.picture, formatName, losses);
  }

  if (CountExpandableLabels(*target.picture) > 0) {
    std::unique_ptr<TPicture> expanded = CopyOf(*target.picture);
    ExpandLabels(*expanded);
    if (CountExpandableLabels(*expanded) < CountExpandableLabels(*target.picture)) {
      const bool take =
          !options.interactive || Ask(KeyFor(kExpandKey, formatName),
                                      FillFormatText(bridge_text::kExpandLabels, formatName), mb::kYesNo) == mb::kIdYes;
      if (take) {
        // The expanded copy is what will be written, so it must fit the form as well.
        if (!options.allowV3000 && ExceedsV2000(*expanded)) return refuseSize();
        target.ownedCopy = std::move(expanded);
        target.picture = target.ownedCopy.get();
      }
    }
  }

  switches.WriteAtomNumbers = true;
  if (options.interactive && AnyAtom(*target.picture, [](const TEdAtom& atom) {
        return atom.Display.ShowNumber && atom.NumberText && !atom.NumberText->empty();
      })) {
    const int answer = Ask(KeyFor(kNumberingKey, formatName), FillFormatText(bridge_text::kWriteNumbers, formatName),
                           mb::kYesNoCancel);
    if (answer == mb::kIdCancel) return false;
    switches.WriteAtomNumbers = answer == mb::kIdYes;
  }

  switches.WritePolymerLabels = true;
  if (options.interactive && HasUnknownPolymerLabel(*target.picture)) {
    const int answer = Ask(KeyFor(kPolymerLabelKey, formatName),
                           FillFormatText(bridge_text::kPolymerLabels, formatName), mb::kYesNoCancel);
    if (answer == mb::kIdCancel) return false;
    switches.WritePolymerLabels = answer == mb::kIdYes;
  }

  if (AnyAtom(*target.picture, [](const TEdAtom& atom) { return atom.HasAttachmentTag(); })) {
    if (!target.ownedCopy) {
      target.ownedCopy = CopyOf(*target.picture);
      target.picture = target.ownedCopy.get();
    }
    MergeMoleculesSharingKeys(*target.picture);
  }
  return true;
}

bool ConfirmMolfileExport(TMolfileExportTarget& target, std::string_view formatName, TMolfileExportOptions options,
                          std::string& why) {
  std::string losses;
  if (!ConfirmMolfileExportLosses(target, formatName, options, losses, why)) return false;
  if (!options.interactive || losses.empty()) return true;
  const std::string text = FillFormatText(bridge_text::kLossSummary, formatName) + std::string(kLineEnd) + losses;
  return AskRemembered(kExportKey, text, bridge_text::kQuestionCaption, mb::kOkCancel | mb::kIconQuestion) !=
         mb::kIdCancel;
}

}  // namespace ventrolo
