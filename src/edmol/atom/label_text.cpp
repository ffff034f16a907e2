// The text of a label atom: the plain characters and the brace markup that formats them ("CH_{2}OH"),
// kept in step; the runs of equally formatted characters the layout places; mirroring of the text when the
// label hangs to the left of its bond (COOH becomes HOOC); and what the text stands for.
#include <algorithm>
#include <cctype>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/label_markup.h"
#include "chem/formula/label_molecules.h"
#include "chem/formula/mass_query.h"
#include "chem/molecule/molecule.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/atom/label_runs.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/clean/expand_group.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr std::string_view kOpeningChars = " \"'(-[{";
constexpr std::string_view kClosingChars = " \"')+0123456789]}~";
constexpr std::int32_t kBracketAnchor = 2;

bool IsOpening(char c) { return kOpeningChars.find(c) != std::string_view::npos; }
bool IsClosing(char c) { return kClosingChars.find(c) != std::string_view::npos; }

}  // namespace

void TEdAtom::SetLabelText(std::string_view text) {
  if (text == LabelText && !(text.empty() && !LabelMarkup.empty())) return;
  LabelText = text;
  LabelMarkup = text.empty() ? std::string() : FormatLabelMarkup(text);
  LayoutDue = true;
}

void TEdAtom::SetLabelMarkup(std::string_view markup) {
  if (markup == LabelMarkup) return;
  LabelMarkup = markup;
  LabelText = markup.empty() ? std::string() : LabelPlainText(markup);
  LayoutDue = true;
}

void TEdAtom::AssignLabel(std::string_view text) {
  Element = LabelElement();
  ClearLabel();
  if (text.find("_{") != std::string_view::npos || text.find("^{") != std::string_view::npos)
    SetLabelMarkup(text);
  else
    SetLabelText(text);
  LabelPieces.assign(static_cast<std::size_t>(LabelRunCount()), TRect{});
  if (TMarkushMassCalculator::IsBracketLabel(LabelText)) AnchorIndex = kBracketAnchor;
}

void TEdAtom::ClearLabel() {
  LabelText.clear();
  LabelMarkup.clear();
  Group.reset();
  LabelPieces.clear();
  LabelReversed = false;
  LayoutDue = true;
}

void TEdAtom::ResizePieceRects() {
  const auto runs = static_cast<std::size_t>(LabelRunCount());
  if (LabelPieces.size() != runs) LabelPieces.assign(runs, TRect{});
}

int TEdAtom::LabelRunCount() const { return static_cast<int>(SplitLabelRuns(LabelMarkup).size()); }

bool TEdAtom::IsLabelReversed() const { return (HydrogenSide == kSideLeft) != LabelReversed; }

std::int32_t TEdAtom::AnchorPosition(std::int32_t index, bool skipDigits) const {
  const auto length = static_cast<std::int32_t>(LabelText.size());
  std::int32_t position = (HydrogenSide == kSideLeft) == LabelReversed ? index : length - index - 1;
  position = std::clamp<std::int32_t>(position, 0, std::max<std::int32_t>(length - 1, 0));
  if (skipDigits && !TMarkushMassCalculator::IsBracketLabel(LabelText)) {
    while (position > 0 && position < length) {
      const char c = LabelText[static_cast<std::size_t>(position)];
      if (c != '+' && c != '~' && !std::isdigit(static_cast<unsigned char>(c))) break;
      --position;
    }
  }
  return position;
}

bool TEdAtom::LabelStartsWithGroupChars(std::int32_t count) const {
  if (LabelText.empty()) return true;
  std::int32_t leading = 0;
  while (leading < static_cast<std::int32_t>(LabelText.size()) &&
         IsOpening(LabelText[static_cast<std::size_t>(leading)]))
    ++leading;
  return leading >= count;
}

bool TEdAtom::LabelEndsWithGroupChars(std::int32_t position) const {
  if (LabelText.empty()) return false;
  auto at = static_cast<std::int32_t>(LabelText.size()) - 1;
  while (at >= 0 && IsClosing(LabelText[static_cast<std::size_t>(at)])) --at;
  return at <= position;
}

std::string TEdAtom::GetExportLabelText() const {
  if (LabelText.empty()) return {};
  const std::int32_t anchor = AnchorPosition(AnchorIndex, true);
  if (LabelEndsWithGroupChars(anchor)) return MirrorLabelText(LabelText, IsLabelReversed());
  return LabelText;
}

bool TEdAtom::IsQueryLabel(bool checkNumberText) const {
  if (!GetMolPref().QueryLabelsOn) return false;
  if (IsGenericAtomText(LabelText) || IsAtomListText(LabelText)) return true;
  return checkNumberText && NumberText && IsH0Text(*NumberText);
}

bool TEdAtom::HasAbbreviationLabel(bool noQuery, bool noRGroup, bool noBracket) const {
  if (noBracket && TMarkushMassCalculator::IsBracketLabel(LabelText)) return false;
  if (LabelText.empty()) return false;
  if (noQuery && IsQueryLabel(false)) return false;
  if (noRGroup) {
    std::string trimmed = LabelText;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    for (char& c : trimmed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (trimmed == "R" ||
        (trimmed.size() == 2 && trimmed[0] == 'R' && std::isdigit(static_cast<unsigned char>(trimmed[1]))))
      return false;
  }
  return true;
}

TLabelInterpretation TEdAtom::InterpretLabel(bool expand) {
  if (LabelText.empty()) return kLabelInterpreted;
  const std::int32_t anchor = AnchorPosition(AnchorIndex, true);
  const bool qualifies =
      GetBondValence(false, false) == 1 && (LabelStartsWithGroupChars(anchor) || LabelEndsWithGroupChars(anchor));
  if (!qualifies) {
    Group.reset();
    return kLabelNotAGroup;
  }
  if (Group == nullptr) {
    std::string text = LabelStartsWithGroupChars(anchor) ? LabelText : MirrorLabelText(LabelText, IsLabelReversed());
    if (text.size() > kLabelTextCapacity) text.resize(kLabelTextCapacity);
    const std::shared_ptr<const TMolecule> parsed = LabelTextMolecule(text);
    if (parsed == nullptr) return kLabelParserFailed;
    if (!BuildGroupFrom(*parsed)) return kLabelInterpreted;
  }
  if (expand) ExpandLabelGroup(*this);
  return kLabelInterpreted;
}

bool TEdAtom::BuildGroupFrom(const TMolecule& parsed) {
  TPicture* picture = Picture();
  if (picture == nullptr) return false;
  std::int32_t attachment = -1;
  for (int i = 0; i < parsed.Count() && attachment < 0; ++i)
    if (parsed.GetAtom(i)->Symbol == atom_symbol::kAttachment) attachment = i;
  if (attachment < 0) return false;
  const TEditorState& state = EditorState();
  std::unique_ptr<TExternEdMol> built;
  try {
    // The attachment "R " stands for this atom: it is left out, and the group is anchored at its neighbour.
    SetBuildingGroupFlag();
    built = TExternEdMol::Create(parsed, *picture, {.atom = state.CurrentAtomStyle, .bond = state.CurrentBondStyle});
  } catch (const EFail&) {
    return false;
  }
  if (built == nullptr || built->AnchorAtom == nullptr) return false;
  const std::int32_t anchorIndex = built->IndexOfAtom(built->AnchorAtom);
  std::unique_ptr<TEdMol> copy = TEdMol::CreateCopy(*built, picture, false);
  if (copy == nullptr || anchorIndex < 0 || anchorIndex >= copy->Atoms().Count()) return false;
  copy->AnchorAtom = copy->Atoms().At(anchorIndex);
  // Its double bonds take their sides now, as they do when the group is read back, so that a saved label
  // opens as it was stored.
  copy->PlaceDoubleBonds();
  Group = std::move(copy);
  return true;
}

}  // namespace ventrolo
