#include "edmol/bridge/label_elements.h"

#include <algorithm>
#include <cstdlib>

#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/abbreviations.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/molecule.h"
#include "edmol/atom/label_runs.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kNotFound = -1;

/// Reads a label from its start: an element symbol, hydrogens, charge signs. Positions are 0-based here.
/// Signs before the symbol are the charge of a label written in reading order to the left of its bond ("-O",
/// "+H3N"), and are passed over.
class TLabelScanner {
 public:
  explicit TLabelScanner(std::string_view text) : text_(text) {
    while (start_ < text_.size() && IsSign(text_[start_])) ++start_;
    pos_ = start_;
  }

  /// The element table index of the symbol at the position, or kNotFound.
  std::int32_t Element() {
    if (pos_ >= text_.size()) return kNotFound;
    std::string pair(1, text_[pos_]);
    pair += pos_ + 1 < text_.size() ? text_[pos_ + 1] : ' ';
    std::int32_t index = ElementIndexOf(pair, true);
    if (index >= 0) {
      pos_ += pair[1] == ' ' ? 1 : 2;
      return index;
    }
    pair[1] = ' ';
    index = ElementIndexOf(pair, false);
    if (index >= 0) pos_ += 1;
    return index;
  }

  /// "H" and an optional single digit: the count, 0 when no "H" stands here.
  int Hydrogens() {
    if (pos_ >= text_.size() || text_[pos_] != 'H') return 0;
    ++pos_;
    int count = 1;
    if (pos_ < text_.size() && IsDecDigit(text_[pos_])) count = text_[pos_++] - '0';
    return count;
  }

  void Restart() { pos_ = start_; }
  std::size_t Position() const { return pos_; }
  std::size_t LeadingSigns() const { return start_; }
  /// Whether only signs follow the position, as many with the leading ones as the charge has units.
  bool EndsInSigns(int charge) const {
    const std::size_t rest = text_.size() - pos_;
    const bool signs = std::all_of(text_.begin() + static_cast<std::ptrdiff_t>(pos_), text_.end(), IsSign);
    return signs && start_ + rest == static_cast<std::size_t>(std::abs(charge));
  }

 private:
  static bool IsSign(char c) { return c == '+' || c == '-' || c == '~'; }

  std::string_view text_;
  std::size_t start_ = 0;
  std::size_t pos_ = 0;
};

/// Plus signs less minus signs; chemical labels write the minus as "~".
int SignCharge(std::string_view text) {
  const auto plus = std::count(text.begin(), text.end(), '+');
  const auto minus = std::count(text.begin(), text.end(), '-') + std::count(text.begin(), text.end(), '~');
  return static_cast<int>(plus - minus);
}

}  // namespace

bool NamesGroupAtAtom(const TEdAtom& atom, std::string_view text) {
  return atom.GetBondValence(false, false) == 1 && NamesAbbreviation(LoadExpandTable(), text);
}

bool ParseAtomLabel(TEdAtom& atom) {
  if (!atom.HasLabel()) return false;
  const std::string text = TrimStr(atom.LabelText);
  if (text.empty()) return false;
  if (NamesGroupAtAtom(atom, text)) return false;
  TLabelScanner scanner(text);
  std::int32_t element = scanner.Element();
  int hydrogens = 0;
  if (element > kHydrogenPosition) {
    hydrogens = scanner.Hydrogens();
  } else {
    if (element == kHydrogenPosition) scanner.Restart();
    hydrogens = scanner.Hydrogens();
    if (hydrogens == 0) return false;
    element = scanner.Element();
  }
  const int charge = SignCharge(text);
  if (!scanner.EndsInSigns(charge)) return false;
  // Before a carbon, a dash is the line of the bond the label hangs on ("-CH3"), not a charge.
  if (scanner.LeadingSigns() > 0 && element == kCarbonPosition) return false;
  if (element < 0 && hydrogens > 0) {
    element = kHydrogenPosition;
    --hydrogens;
  }
  if (element < 0) return false;
  const std::string label = atom.LabelText;
  const bool reversed = atom.LabelReversed;
  atom.ReplaceElement(ElementTable().At(element));
  if (atom.Charge != charge) {
    atom.Charge = static_cast<std::int8_t>(charge);
    atom.ChargeGiven = false;
    atom.ChargeKept = true;
  }
  atom.CheckValence();
  if (hydrogens != 0 && atom.Hydrogens != hydrogens) {
    atom.SetLabel(label, reversed);
    return false;
  }
  return true;
}

void ParseAtomLabels(TEdMol& mol) {
  for (TEdAtom* atom : mol.Atoms()) ParseAtomLabel(*atom);
}

void TakeLabelsAsShown(TEdMol& mol) {
  for (TEdAtom* atom : mol.Atoms()) {
    if (!atom->HasLabel() || atom->GetBondValence(false, false) != 1) continue;
    // The file's text, unless the side of its bonds has turned it to show it already.
    const std::string shown = atom->HydrogenSide == kSideLeft ? atom->GetExportLabelText() : atom->LabelText;
    atom->UpdateHydrogenSide(false);
    if (atom->HydrogenSide != kSideLeft || LabelTextMolecule(shown)) continue;
    // Turned to the left, the text shows the file's text read from its right end.
    std::string reading = atom->LabelText;
    if (!LabelTextMolecule(reading)) reading = MirrorLabelText(shown, true);
    if (reading == shown || !LabelTextMolecule(reading)) continue;
    // As a typed label: stored in reading order, turned to show it on the left.
    atom->HydrogenSide = kSideRight;
    atom->SetLabel(reading, false);
    atom->UpdateHydrogenSide(false);
  }
}

}  // namespace ventrolo
