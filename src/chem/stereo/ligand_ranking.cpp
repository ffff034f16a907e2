// The ranking tree of the stereo engine: building, lazy expansion, the node orders, tie resolution, and the
// descriptors of stereo elements met inside branches.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

/// Expansion stops at this level: a node of this level stays a leaf.
constexpr int kMaxExpansionLevel = 10;
/// Ties between branches at least this deep count as unbreakable unless both run through the same atoms.
constexpr int kMaxTieDepth = 9;
/// The rank mark that a descriptor inside a branch gives to the atom toward the old root.
constexpr std::int32_t kParentRankMark = 100;

/// Sets a switch for the life of the guard and restores it afterwards.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), saved_(variable) { variable_ = value; }
  ~ScopedValue() { variable_ = saved_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T saved_;
};

/// The atomic number that an averaged duplicate is compared with.
double AtomicNumberValue(std::string_view symbol) { return NodeSymbolRank(symbol) / TCodeElement::kRanksPerElement; }

bool IsHydrogenLike(std::string_view symbol) {
  return symbol == node_symbol::kHydrogen || symbol == node_symbol::kDeuterium;
}

std::string LowerTrimmed(std::string_view symbol) {
  std::string text;
  for (char c : symbol) {
    if (c != ' ') text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::vector<TCodeElement*> NodesOf(const TCodeElements* children) {
  std::vector<TCodeElement*> nodes;
  if (!children) return nodes;
  nodes.reserve(children->size());
  for (const auto& child : *children) nodes.push_back(child.get());
  return nodes;
}

int BranchDepth(const TCodeElement& node) {
  if (!node.Children) return 0;
  int deepest = 0;
  for (const auto& child : *node.Children) deepest = std::max(deepest, BranchDepth(*child));
  return 1 + deepest;
}

bool OnlyLeaves(const TCodeElement& node) {
  if (!node.Expandable) return true;
  if (!node.Children) return false;
  return std::all_of(node.Children->begin(), node.Children->end(),
                     [](const auto& child) { return OnlyLeaves(*child); });
}

bool SameAtoms(const TCodeElement& a, const TCodeElement& b) {
  if (a.Atom != 0 && a.Atom == b.Atom && a.ParentAtom == b.ParentAtom) return true;
  if (!a.Children || !b.Children || OnlyLeaves(a) || OnlyLeaves(b)) return false;
  for (const auto& childA : *a.Children) {
    if (OnlyLeaves(*childA)) continue;
    const bool matched = std::any_of(b.Children->begin(), b.Children->end(), [&](const auto& childB) {
      return !OnlyLeaves(*childB) && SameAtoms(*childA, *childB);
    });
    if (!matched) return false;
  }
  return true;
}

/// Letters of one branch are read by level, and within a level by the position of their node, so that
/// two mirror-image branches give the same like/unlike pattern.
struct DescriptorLetter {
  char Letter;
  int Level;
  std::int64_t Key;
  bool operator<(const DescriptorLetter& other) const {
    return std::tie(Level, Key, Letter) < std::tie(other.Level, other.Key, other.Letter);
  }
};

char LetterOfDescriptor(int descriptor, bool doubleBondLetters) {
  if (doubleBondLetters) {
    if (descriptor == stereo_code::kOpposite) return 'e';
    if (descriptor == stereo_code::kSameSide) return 'z';
  } else {
    if (descriptor == stereo_code::kCentrePlus) return 's';
    if (descriptor == stereo_code::kCentreMinus) return 'r';
  }
  return 0;
}

void CollectLetters(const TCodeElement& node, std::int64_t positionCode, bool doubleBondLetters,
                    std::vector<DescriptorLetter>& letters) {
  if (node.Atom != 0) {
    if (const char letter = LetterOfDescriptor(node.Descriptor, doubleBondLetters)) {
      const std::int64_t level = node.Level;
      letters.push_back({letter, node.Level, level * level * level * level + positionCode});
    }
  }
  if (!node.Children) return;
  for (std::size_t k = 0; k < node.Children->size(); ++k) {
    CollectLetters(*(*node.Children)[k], 4 * positionCode + static_cast<std::int64_t>(k), doubleBondLetters, letters);
  }
}

std::string DescriptorString(const TCodeElement& node, bool doubleBondLetters) {
  std::vector<DescriptorLetter> letters;
  CollectLetters(node, 0, doubleBondLetters, letters);
  std::stable_sort(letters.begin(), letters.end());
  std::string text;
  for (const DescriptorLetter& item : letters) text += item.Letter;
  return text;
}

/// Every character after the first becomes "l" when it equals the first and "u" otherwise.
std::string LikeUnlikeForm(const std::string& text) {
  std::string form = text;
  for (std::size_t i = 1; i < form.size(); ++i) form[i] = text[i] == text[0] ? 'l' : 'u';
  return form;
}

}  // namespace

// ---- Building and expanding ---------------------------------------------------------------------------------

std::unique_ptr<TCodeElement> TStereoEngine::BuildStereoRoot(int atom, bool singleOnly, bool withHydrogens) {
  const int count = molecule_.Count();
  const TAtom& record = AtomRecord(atom);
  auto root = std::make_unique<TCodeElement>(record.Symbol, count, atom, 0);
  root->PathEntry = 1;
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied() || entry.Atom > count) continue;
    const int order = BondOrderOfCode(entry.Code);
    if (order == bond_order::kRingZero || order == bond_order::kChainZero) continue;
    if (singleOnly && EntryBondOrder(entry.Code) != 1) continue;
    auto child = std::make_unique<TCodeElement>(AtomRecord(entry.Atom).Symbol, count, entry.Atom, atom);
    child->PathEntry = 2;
    AddChild(*root, std::move(child));
  }
  if (withHydrogens) {
    for (int h = 0; h < record.HCount; ++h) {
      auto hydrogen = std::make_unique<TCodeElement>(node_symbol::kHydrogen, count, 0, atom);
      hydrogen->Expandable = false;
      AddChild(*root, std::move(hydrogen));
    }
  }
  return root;
}

bool TStereoEngine::CanExpand(const TCodeElement& node) const {
  return node.Expandable && !node.Children && node.Level < kMaxExpansionLevel && state_.ExpansionOn &&
         molecule_.IsValidAtom(node.Atom) && node.HasPath;
}

void TStereoEngine::Expand(TCodeElement& node) {
  if (!CanExpand(node)) return;
  const int count = molecule_.Count();
  const TAtom& record = AtomRecord(node.Atom);
  const int ownLevel = node.PathEntry;
  auto addDuplicates = [&](int of, int copies, int level) {
    for (int i = 0; i < copies; ++i) {
      auto duplicate = std::make_unique<TCodeElement>(AtomRecord(of).Symbol, count, 0, node.Atom);
      duplicate->Expandable = false;
      duplicate->Level = level;
      AddChild(node, std::move(duplicate));
    }
  };
  auto multipleBondCopies = [](const TNeighbourEntry& entry) {
    if (entry.Aromatic) return 0;
    const int kind = EntryBondOrder(entry.Code);
    return kind == 2 ? 1 : kind == 3 ? 2 : 0;
  };

  if (molecule_.IsAromaticAtom(record)) {
    // One duplicate for the ring: of the element when all aromatic neighbours agree, else averaged.
    std::vector<std::pair<int, std::string>> items;
    for (const TNeighbourEntry& entry : record.Neighbours) {
      if (!entry.IsOccupied() || !entry.Aromatic || entry.Atom > count) continue;
      const std::string& symbol = AtomRecord(entry.Atom).Symbol;
      items.emplace_back(ElementIndexOf(symbol, false), symbol);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    if (!items.empty()) {
      const bool same =
          std::all_of(items.begin(), items.end(), [&](const auto& item) { return item.first == items.front().first; });
      if (same) {
        auto duplicate = std::make_unique<TCodeElement>(items.front().second, count, 0, node.Atom);
        duplicate->Expandable = false;
        AddChild(node, std::move(duplicate));
      } else {
        auto averaged = std::make_unique<TCodeElement>("", -1, 0, node.Atom);
        averaged->Expandable = false;
        double sum = 0;
        for (const auto& item : items) {
          sum += AtomicNumberValue(item.second);
          averaged->Letters += LowerTrimmed(item.second);
        }
        averaged->MeanAtomicNumber = sum / static_cast<double>(items.size());
        AddChild(node, std::move(averaged));
      }
    }
  }

  const bool parentIsRoot = node.Parent && node.Parent->Atom == node.ParentAtom && node.Parent->PathEntry == 1;
  if (!parentIsRoot && molecule_.IsValidAtom(node.ParentAtom)) {
    if (const int entryNo = FindNeighbourEntry(record, node.ParentAtom); entryNo != kNoEntry) {
      addDuplicates(node.ParentAtom, multipleBondCopies(record.Entry(entryNo)), ownLevel);
    }
  }
  for (int h = 0; h < record.HCount; ++h) {
    auto hydrogen = std::make_unique<TCodeElement>(node_symbol::kHydrogen, count, 0, node.Atom);
    hydrogen->Expandable = false;
    AddChild(node, std::move(hydrogen));
  }
  for (const TNeighbourEntry& entry : record.Neighbours) {
    if (!entry.IsOccupied() || entry.Atom > count || entry.Atom == node.ParentAtom) continue;
    addDuplicates(entry.Atom, multipleBondCopies(entry), ownLevel);
    const std::int32_t onPath = node.PathEntryOf(entry.Atom);
    if (onPath < 1 && entry.Atom != state_.ExcludedAtom) {
      auto child = std::make_unique<TCodeElement>(AtomRecord(entry.Atom).Symbol, count, entry.Atom, node.Atom);
      child->PathEntry = node.Level + 1;
      AddChild(node, std::move(child));
    } else {
      addDuplicates(entry.Atom, 1, onPath);
    }
  }
}

void TStereoEngine::AddChild(TCodeElement& node, std::unique_ptr<TCodeElement> child) {
  if (!node.Children) node.Children = std::make_unique<TCodeElements>();
  if (child->Expandable || child->Symbol == node_symbol::kHydrogen) {
    child->Level = node.Level + 1;
  } else if (child->Level == 0) {
    child->Level = node.PathEntryOf(child->ParentAtom);
  }
  if (child->Symbol == node_symbol::kHydrogen) child->Expandable = false;
  child->Parent = &node;
  // Before the first equal child, as a sorted collection with duplicates inserts. The descriptors of
  // branches are left out here: while children are still being added, a branch turned toward its own
  // centre would miss the siblings to come and cache a wrong descriptor. The ties that only descriptors
  // break are left to the tie resolution, which runs on the finished tree.
  ScopedValue rulesOff(state_.DescriptorRulesOn, false);
  std::size_t low = 0;
  std::size_t high = node.Children->size();
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (Compare(*(*node.Children)[middle], *child) < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  node.Children->insert(node.Children->begin() + static_cast<std::ptrdiff_t>(low), std::move(child));
}

// ---- Orders ---------------------------------------------------------------------------------------------------

int TStereoEngine::CompareCodeNodes(const TCodeElement& a, const TCodeElement& b) const {
  if (a.IsPhantom() || b.IsPhantom()) return a.IsPhantom() == b.IsPhantom() ? 0 : a.IsPhantom() ? 1 : -1;
  if (state_.AtomNumberMode) {
    const bool hydrogenA = IsHydrogenLike(a.Symbol);
    const bool hydrogenB = IsHydrogenLike(b.Symbol);
    if (hydrogenA != hydrogenB) return hydrogenA ? 1 : -1;
    return a.Atom == b.Atom ? 0 : a.Atom > b.Atom ? -1 : 1;
  }
  const std::int32_t markA = RankMark(a.Atom);
  const std::int32_t markB = RankMark(b.Atom);
  if (state_.MarkRuleEarly || state_.MarkRuleLate) {
    if ((markA > 0) != (markB > 0)) return markA > 0 ? -1 : 1;
  }
  if (state_.MarkRuleEarly && markA != markB) return markA < markB ? -1 : 1;
  if (a.IsAveraged() || b.IsAveraged()) {
    const double numberA = a.IsAveraged() ? a.MeanAtomicNumber : a.AtomicNumber();
    const double numberB = b.IsAveraged() ? b.MeanAtomicNumber : b.AtomicNumber();
    return numberA == numberB ? 0 : numberA > numberB ? -1 : 1;
  }
  if (a.SymbolRank != b.SymbolRank) return a.SymbolRank > b.SymbolRank ? -1 : 1;
  if (state_.DuplicateLevelRule && !a.Expandable && !b.Expandable && a.Symbol != node_symbol::kHydrogen) {
    return a.Level == b.Level ? 0 : a.Level < b.Level ? -1 : 1;
  }
  if (state_.MarkRuleLate && markA != markB) return markA < markB ? -1 : 1;
  if (state_.MarkRuleDescending && markA != markB) return markA > markB ? -1 : 1;
  return 0;
}

int TStereoEngine::Compare(TCodeElement& a, TCodeElement& b) {
  if (a.Atom != 0 && a.Atom == b.Atom && a.ParentAtom == b.ParentAtom) return 0;
  Expand(a);
  Expand(b);
  if (const int r = CompareCodeNodes(a, b)) return r;
  if (!a.Expandable && !b.Expandable) return 0;
  int r = 0;
  if (a.Children && b.Children) {
    ScopedValue rulesOff(state_.DescriptorRulesOn, false);
    r = CompareChildLists(a, b);
  } else if (a.Children) {
    r = -1;
  } else if (b.Children) {
    r = 1;
  }
  if (r != 0) return r;
  if (!state_.DescriptorRulesOn) return 0;
  ComputeDescriptor(a);
  ComputeDescriptor(b);
  return CompareLikeUnlike(a, b, true);
}

int TStereoEngine::CompareIsotopes(const TCodeElement& a, const TCodeElement& b) const {
  if (a.Atom == 0) return 0;
  const int massA = molecule_.GetAtomIsotope(a.Atom);
  const int massB = b.Atom == 0 ? 0 : molecule_.GetAtomIsotope(b.Atom);
  return massA == massB ? 0 : massA > massB ? -1 : 1;
}

bool TStereoEngine::ListPrecedes(const std::vector<TCodeElement*>& first, const std::vector<TCodeElement*>& second,
                                 ListKind kind) {
  const std::size_t shorter = std::min(first.size(), second.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    int r = 0;
    switch (kind) {
      case ListKind::Nodes:
        r = CompareCodeNodes(*first[i], *second[i]);
        break;
      case ListKind::Full:
        r = Compare(*first[i], *second[i]);
        break;
      case ListKind::Isotopes:
        r = CompareIsotopes(*first[i], *second[i]);
        break;
    }
    if (r != 0) return r < 0;
  }
  return first.size() > second.size();
}

int TStereoEngine::CompareLists(const std::vector<TCodeElement*>& first, const std::vector<TCodeElement*>& second,
                                ListKind kind) {
  if (ListPrecedes(first, second, kind)) return -1;
  if (ListPrecedes(second, first, kind)) return 1;
  return 0;
}

int TStereoEngine::CompareChildLists(TCodeElement& a, TCodeElement& b) {
  const std::vector<TCodeElement*> childrenA = NodesOf(a.Children.get());
  const std::vector<TCodeElement*> childrenB = NodesOf(b.Children.get());
  if (const int r = CompareLists(childrenA, childrenB, ListKind::Nodes)) return r;
  return CompareLists(childrenA, childrenB, ListKind::Full);
}

void TStereoEngine::NextSphere(const std::vector<TCodeElement*>& nodes, Sphere& next) const {
  for (TCodeElement* node : nodes) {
    if (node->Children) {
      for (const auto& child : *node->Children) next.Nodes.push_back(child.get());
    } else if (node->IsPhantom()) {
      continue;
    } else if (!node->Expandable && node->Symbol != node_symbol::kHydrogen && node->Atom == 0 && node->HasMolecule &&
               molecule_.IsValidAtom(node->ParentAtom)) {
      const int phantoms = AtomValence(AtomRecord(node->ParentAtom)) - 1;
      for (int i = 0; i < phantoms; ++i) {
        auto phantom = std::make_unique<TCodeElement>(node_symbol::kPhantom, -1, 0, 0);
        phantom->Expandable = false;
        next.Nodes.push_back(phantom.get());
        next.Phantoms.push_back(std::move(phantom));
      }
    }
  }
}

int TStereoEngine::CompareBranchSets(const std::vector<TCodeElement*>& first,
                                     const std::vector<TCodeElement*>& second) {
  if (first.empty()) return 0;
  int r = 0;
  {
    ScopedValue levelRuleOff(state_.DuplicateLevelRule, false);
    r = CompareLists(first, second, ListKind::Nodes);
    if (r == 0) {
      ScopedValue rulesOff(state_.DescriptorRulesOn, false);
      Sphere nextFirst;
      Sphere nextSecond;
      NextSphere(first, nextFirst);
      NextSphere(second, nextSecond);
      r = CompareBranchSets(nextFirst.Nodes, nextSecond.Nodes);
    }
  }
  if (r == 0) {
    ScopedValue levelRuleOn(state_.DuplicateLevelRule, true);
    r = CompareLists(first, second, ListKind::Nodes);
  }
  return r;
}

int TStereoEngine::CompareSpheresByIsotope(TCodeElement& a, TCodeElement& b) {
  Sphere first;
  Sphere second;
  first.Nodes = {&a};
  second.Nodes = {&b};
  while (true) {
    if (const int r = CompareLists(first.Nodes, second.Nodes, ListKind::Isotopes)) return r;
    Sphere nextFirst;
    Sphere nextSecond;
    NextSphere(first.Nodes, nextFirst);
    NextSphere(second.Nodes, nextSecond);
    if (nextFirst.Nodes.empty() || nextSecond.Nodes.empty()) return 0;
    first = std::move(nextFirst);
    second = std::move(nextSecond);
  }
}

// ---- Ties -----------------------------------------------------------------------------------------------------

void TStereoEngine::ResolveRootTies(TCodeElement& root) {
  if (!root.Children) return;
  TCodeElements& children = *root.Children;
  bool restart = true;
  while (restart) {
    restart = false;
    for (std::size_t i = 0; i < children.size() && !restart; ++i) {
      for (std::size_t j = i + 1; j < children.size() && !restart; ++j) {
        TCodeElement& first = *children[i];
        TCodeElement& second = *children[j];
        if (!first.Children || !second.Children || CompareCodeNodes(first, second) != 0) continue;
        if (CompareBranchSets(NodesOf(second.Children.get()), NodesOf(first.Children.get())) != -1) continue;
        auto moved = std::move(children[j]);
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(j));
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), std::move(moved));
        if (children.size() <= 2) return;
        restart = true;
      }
    }
  }
}

bool TStereoEngine::ContainsStereoElement(const TCodeElement& node) const {
  if (node.ParentAtom != 0 && node.Atom != 0 && IsStereoElementBond(node.ParentAtom, node.Atom)) return true;
  if (!node.Children) return false;
  return std::any_of(node.Children->begin(), node.Children->end(),
                     [&](const auto& child) { return ContainsStereoElement(*child); });
}

void TStereoEngine::ComputeBranchDescriptors(TCodeElement& node) {
  ComputeDescriptor(node);
  if (!node.Children) return;
  for (const auto& child : *node.Children) ComputeBranchDescriptors(*child);
}

bool TStereoEngine::ResolveTies(TCodeElements& children) {
  state_.DecidedByRule4 = false;
  state_.DecidedByRule5 = false;
  std::size_t i = 0;
  while (i < children.size()) {
    bool restart = false;
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      TCodeElement& first = *children[i];
      TCodeElement& second = *children[j];
      int r = 0;
      {
        ScopedValue expansionOff(state_.ExpansionOn, false);
        r = Compare(first, second);
      }
      if (r != 0) continue;
      if (state_.InDescriptorPass) return false;
      if (BranchDepth(first) >= kMaxTieDepth && !OnlyLeaves(first) && !SameAtoms(first, second)) return false;
      // Isotopes tell apart branches without stereo elements too (a labelled methyl against a plain one);
      // only the descriptor rules need a stereo element inside.
      r = CompareSpheresByIsotope(first, second);
      if (r == 0) {
        if (!ContainsStereoElement(second)) return false;
        {
          ScopedValue descriptorPass(state_.InDescriptorPass, true);
          ComputeBranchDescriptors(first);
          ComputeBranchDescriptors(second);
        }
        r = CompareLikeUnlike(first, second, true);
        if (r == 0) r = CompareLikeUnlike(first, second, false);
      }
      if (r == 0) return false;
      if (r > 0) {
        std::swap(children[i], children[j]);
        restart = true;
        break;
      }
    }
    i = restart ? 0 : i + 1;
  }
  return true;
}

int TStereoEngine::CompareLikeUnlike(TCodeElement& a, TCodeElement& b, bool doubleBondLetters) {
  if (a.Level != 1 || b.Level != 1) return 0;
  const std::string textA = DescriptorString(a, doubleBondLetters);
  const std::string textB = DescriptorString(b, doubleBondLetters);
  if (textA == textB) return 0;
  if (textA.size() != textB.size()) return textA.size() > textB.size() ? -1 : 1;
  const std::string formA = LikeUnlikeForm(textA);
  const std::string formB = LikeUnlikeForm(textB);
  for (std::size_t k = 1; k < formA.size(); ++k) {
    if (formA[k] == formB[k]) continue;
    const bool aWins = formA[k] == 'l';
    if (aWins) state_.DecidedByRule4 = !doubleBondLetters;
    return aWins ? -1 : 1;
  }
  const char preferred = doubleBondLetters ? 'z' : 'r';
  if (textA[0] == preferred) {
    state_.DecidedByRule5 = !doubleBondLetters;
    return -1;
  }
  return 1;
}

// ---- Descriptors inside branches ------------------------------------------------------------------------------

int TStereoEngine::ComputeDescriptor(TCodeElement& node) {
  if (!node.HasMolecule || !node.Children || node.Atom == 0 || node.Descriptor != 0) return node.Descriptor;
  const TCodeElement* element = nullptr;
  for (const auto& child : *node.Children) {
    if (IsStereoElementBond(node.Atom, child->Atom)) {
      element = child.get();
      break;
    }
  }
  if (!element) return 0;
  const int partner = element->Atom;
  const bool isDoubleBond = IsStereoDoubleBond(node.Atom, partner);

  const std::int32_t savedOwn = DescriptorOf(node.Atom);
  const std::int32_t savedPartner = DescriptorOf(partner);
  const std::vector<std::int32_t> savedMarks = rankMarks_;
  SetDescriptor(node.Atom, stereo_code::kNone);
  SetDescriptor(partner, stereo_code::kNone);
  std::fill(rankMarks_.begin(), rankMarks_.end(), 0);
  SetRankMark(node.ParentAtom, kParentRankMark);
  {
    ScopedValue rulesOff(state_.DescriptorRulesOn, false);
    if (isDoubleBond) {
      ScopedValue markRule(state_.MarkRuleLate, true);
      AssignDoubleBondDescriptor(node.Atom, partner);
    } else if (std::unique_ptr<TCodeElement> rerooted = Reroot(node)) {
      const TAtom& record = AtomRecord(node.Atom);
      TLigandInfo own{static_cast<double>(record.X), static_cast<double>(record.Y), 0};
      if (state_.UseExactCoords) own = {record.ExactX, record.ExactY, record.ExactZ};
      const int sign = ChiralitySign(LigandsFromRoot(*rerooted, own), state_.UseExactCoords);
      if (sign > 0) SetDescriptor(node.Atom, stereo_code::kCentrePlus);
      if (sign < 0) SetDescriptor(node.Atom, stereo_code::kCentreMinus);
    }
  }
  node.Descriptor = DescriptorOf(node.Atom);
  SetDescriptor(node.Atom, savedOwn);
  SetDescriptor(partner, savedPartner);
  rankMarks_ = savedMarks;
  return node.Descriptor;
}

std::unique_ptr<TCodeElement> TStereoEngine::Reroot(TCodeElement& node) {
  if (!node.Parent) return nullptr;
  if (node.Children && !ResolveTies(*node.Children)) return nullptr;
  ScopedValue expansionOff(state_.ExpansionOn, false);
  std::vector<const TCodeElement*> path;  // the old root first, the node last
  for (const TCodeElement* step = &node; step; step = step->Parent) path.push_back(step);
  std::reverse(path.begin(), path.end());

  const int count = molecule_.Count();
  std::unique_ptr<TCodeElement> turned;  // the node made at the previous step
  for (std::size_t depth = 0; depth + 1 < path.size(); ++depth) {
    const TCodeElement& current = *path[depth];
    if (!current.Children) return nullptr;
    const TCodeElement* toward = nullptr;
    for (const auto& child : *current.Children) {
      if (child.get() == path[depth + 1]) toward = child.get();
    }
    if (!toward) return nullptr;
    auto seen =
        std::make_unique<TCodeElement>(AtomRecord(toward->ParentAtom).Symbol, count, toward->ParentAtom, toward->Atom);
    seen->Level = static_cast<int>(path.size() - 1 - depth);
    seen->Children = std::make_unique<TCodeElements>();
    for (const auto& child : *current.Children) {
      if (child.get() == toward) continue;
      auto copy = std::make_unique<TCodeElement>(*child);
      copy->Parent = seen.get();
      seen->Children->push_back(std::move(copy));
    }
    if (turned) AddChild(*seen, std::move(turned));
    turned = std::move(seen);
  }
  auto root = std::make_unique<TCodeElement>(node);
  root->Parent = nullptr;
  if (turned) AddChild(*root, std::move(turned));
  ResolveRootTies(*root);
  return root;
}

}  // namespace ventrolo
