#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/abbreviations.h"
#include "chem/formula/element_classes.h"
#include "chem/formula/label_molecules.h"
#include "chem/molecule/valence_fit.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/clean/fragment_cleaner.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"
#include "edmol/settings/editor_state.h"
#include "filters/cdx/cdx_processor.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMaxLabelLength = 254;
constexpr std::int32_t kHydrogenNumber = 1;
constexpr std::int32_t kCarbonNumber = 6;
constexpr std::int32_t kOxygenNumber = 8;
constexpr std::int32_t kBoronNumber = 5;
constexpr std::int32_t kNitrogenNumber = 7;
constexpr std::int32_t kFluorineNumber = 9;
constexpr std::int32_t kPhosphorusNumber = 15;
constexpr std::int32_t kSulfurNumber = 16;
constexpr std::int32_t kDefaultLabelSize = 20;
/// The label styles that a node's font keeps: bold and italic.
constexpr std::uint16_t kLabelStyleBits = 0x01 | 0x04;
/// The pen of dative bonds among the seven of a bond style.
constexpr std::size_t kDativePen = 5;
constexpr std::size_t kDimDoubleSpacing = 0;
constexpr std::size_t kSwitchCarbonLabels = 2;
constexpr std::size_t kSwitchTerminalCarbons = 3;
/// A charge property of four bytes holds the charge in units of 2^-24.
constexpr std::int32_t kWideChargeUnit = 1 << 24;
/// CDX bond orders.
constexpr std::uint16_t kOrderCDXSingle = 1;
constexpr std::uint16_t kOrderCDXDouble = 2;
constexpr std::uint16_t kOrderCDXTriple = 4;
constexpr std::uint16_t kOrderCDXQuadruple = 8;
constexpr std::uint16_t kOrderCDXAromatic = 0x80;
constexpr std::uint16_t kOrderCDXSingleOrDouble = 3;
constexpr std::uint16_t kOrderCDXSingleOrAromatic = 0x81;
constexpr std::uint16_t kOrderCDXDoubleOrAromatic = 0x82;
constexpr std::uint16_t kOrderCDXDative = 0x1000;
constexpr std::uint16_t kOrderCDXAny = 0xFFFF;
/// Bond topologies, and the custom shapes of the drawn bond that carry them.
constexpr std::uint8_t kTopologyRing = 1;
constexpr std::uint8_t kTopologyChain = 2;
constexpr std::string_view kRingShape = "Rn";
constexpr std::string_view kChainShape = "Ch";

enum TCDXDisplay : std::uint16_t {
  kDisplaySolid = 0,
  kDisplayDash = 1,
  kDisplayHash = 2,
  kDisplayWedgedHashBegin = 3,
  kDisplayWedgedHashEnd = 4,
  kDisplayBold = 5,
  kDisplayWedgeBegin = 6,
  kDisplayWedgeEnd = 7,
  kDisplayWavy = 8,
  kDisplayHollowWedgeBegin = 9,
  kDisplayHollowWedgeEnd = 10,
  kDisplayWavyWedgeBegin = 11,
  kDisplayWavyWedgeEnd = 12,
  kDisplayDot = 13,
  kDisplayDashDot = 14,
};

/// Sets the styles that new atoms and bonds take, and gives the program's back on leaving.
class TCurrentStylesScope {
 public:
  TCurrentStylesScope() : atom_(EditorState().CurrentAtomStyle), bond_(EditorState().CurrentBondStyle) {}
  ~TCurrentStylesScope() {
    EditorState().CurrentAtomStyle = atom_;
    EditorState().CurrentBondStyle = bond_;
  }
  TCurrentStylesScope(const TCurrentStylesScope&) = delete;
  TCurrentStylesScope& operator=(const TCurrentStylesScope&) = delete;

 private:
  const TAtomStyle* atom_;
  const TBondStyle* bond_;
};

/// A node whose element the file names is that element; its label only shows it.
bool IsElementNode(const TCDXNode& node) { return node.NodeType == cdx::kNodeElement && node.Element >= 0; }

/// The charge of an element node is the file's, none included: a nitrogen drawn with four bonds or a metal
/// with its ligands' bonds stays as uncharged as the writing program showed it, where the valence rule would
/// derive one. Other nodes keep what their labels say unless the file gives a charge.
void SetNodeCharge(TEdAtom& atom, const TCDXNode& node) {
  if (node.Charge == 0 && (!IsElementNode(node) || atom.Charge == 0)) return;
  atom.Charge = static_cast<std::int8_t>(std::clamp(node.Charge, -127, 127));
  atom.ChargeGiven = true;
  atom.ChargeKept = false;
}

/// The hydrogen count the file gives an element node holds over the element's standard valence (a boron
/// drawn "B" with one bond has none).
void SetNodeHydrogens(TEdAtom& atom, const TCDXNode& node) {
  if (!node.Hydrogens || *node.Hydrogens < 0 || *node.Hydrogens > kMaxImplicitHydrogens) return;
  if (atom.Hydrogens == *node.Hydrogens) return;
  atom.HoldTotalValence(atom.GetBondValence(true, false) + *node.Hydrogens);
  atom.CheckValence();
}

/// The label of a generic nickname stands for a choice of groups, never for an element or a formula.
bool IsGenericNode(const TCDXNode& node) {
  return node.NodeType == cdx::kNodeGenericNickname ||
         (node.Bonded && !IsElementNode(node) && IsMarkushVariableLabel(node.LabelText()));
}

/// A label of no declared kind that the writing program spelled out as a formula, one of its letters left a
/// variable ("DOX" as deuterium, oxygen and X): an abbreviation it did not know, which stays the label.
/// Of any kind, a label whose expansion bonds a variable to a variable ("RQ3" as a chain R-Q-Q-Q) was spelled
/// out letter by letter too: no drawing means a chain of choices.
bool IsMisreadAbbreviation(const TCDXNode& node) {
  if (!node.Expansion) return false;
  const TCDXFragment& expansion = *node.Expansion;
  const auto generic = [&](std::int32_t id) {
    const auto found =
        std::find_if(expansion.Nodes.begin(), expansion.Nodes.end(), [id](const auto& atom) { return atom->Id == id; });
    return found != expansion.Nodes.end() && (*found)->NodeType == cdx::kNodeGenericNickname;
  };
  if (std::any_of(expansion.Bonds.begin(), expansion.Bonds.end(),
                  [&](const auto& bond) { return generic(bond->Begin) && generic(bond->End); }))
    return true;
  if (node.NodeType != cdx::kNodeUnspecified) return false;
  return std::any_of(expansion.Nodes.begin(), expansion.Nodes.end(),
                     [](const auto& atom) { return atom->NodeType == cdx::kNodeGenericNickname; });
}

/// Characters that end a formula in a sentence that a drawing runs on from its label.
constexpr std::string_view kSentencePunctuation = ",.;:";

/// The length of the prose that a drawing runs on from a label, as patents set their formulas in a sentence:
/// punctuation at its end ("CH3,", "CH3.") and a word after a space ("OCH3 or"). 0 for none, and for a label
/// that would keep nothing else.
std::size_t TrailingProseLength(std::string_view label) {
  std::size_t end = label.size();
  while (end > 0 && kSentencePunctuation.find(label[end - 1]) != std::string_view::npos) --end;
  const std::size_t space = end == 0 ? std::string_view::npos : label.find_last_of(' ', end - 1);
  if (space != std::string_view::npos && space + 1 < end &&
      std::all_of(label.begin() + static_cast<std::ptrdiff_t>(space) + 1,
                  label.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return c >= 'a' && c <= 'z'; })) {
    end = space;
    while (end > 0 && label[end - 1] == ' ') --end;
  }
  return end == 0 ? 0 : label.size() - end;
}

void MarkBondedNodes(TCDXFragment& fragment) {
  std::set<std::int32_t> ends;
  for (const auto& bond : fragment.Bonds) {
    ends.insert(bond->Begin);
    ends.insert(bond->End);
  }
  for (const auto& node : fragment.Nodes) node->Bonded = ends.contains(node->Id);
}

bool Touches(const TCDXBond& bond, std::int32_t id) { return bond.Begin == id || bond.End == id; }

std::int32_t OtherEnd(const TCDXBond& bond, std::int32_t id) { return bond.Begin == id ? bond.End : bond.Begin; }

const TCDXNode* FindNode(const TCDXFragment& fragment, std::int32_t id) {
  for (const auto& node : fragment.Nodes)
    if (node->Id == id) return node.get();
  return nullptr;
}

TCDXNode* FindNode(TCDXFragment& fragment, std::int32_t id) {
  return const_cast<TCDXNode*>(FindNode(std::as_const(fragment), id));
}

/// The connection points of an expansion in their order: the fragment's list first, then the rest as stored.
std::vector<const TCDXNode*> ConnectionPoints(const TCDXFragment& expansion) {
  std::vector<const TCDXNode*> points;
  for (const std::int32_t id : expansion.ConnectionOrder) {
    const TCDXNode* node = FindNode(expansion, id);
    if (node != nullptr && node->IsConnectionPoint() && std::find(points.begin(), points.end(), node) == points.end())
      points.push_back(node);
  }
  for (const auto& node : expansion.Nodes)
    if (node->IsConnectionPoint() && std::find(points.begin(), points.end(), node.get()) == points.end())
      points.push_back(node.get());
  return points;
}

/// The bonds of a node in the order of its bond ordering, then the rest as stored.
std::vector<TCDXBond*> NodeBonds(const TCDXFragment& fragment, const TCDXNode& node) {
  std::vector<TCDXBond*> bonds;
  for (const std::int32_t id : node.BondOrdering) {
    for (const auto& bond : fragment.Bonds) {
      if (bond->Id == id && Touches(*bond, node.Id) && std::find(bonds.begin(), bonds.end(), bond.get()) == bonds.end())
        bonds.push_back(bond.get());
    }
  }
  for (const auto& bond : fragment.Bonds)
    if (Touches(*bond, node.Id) && std::find(bonds.begin(), bonds.end(), bond.get()) == bonds.end())
      bonds.push_back(bond.get());
  return bonds;
}

/// The atom of the expansion that a connection point binds; 0 when the point hangs free.
std::int32_t PointPartner(const TCDXFragment& expansion, const TCDXNode& point) {
  for (const auto& bond : expansion.Bonds) {
    if (!Touches(*bond, point.Id)) continue;
    const TCDXNode* partner = FindNode(expansion, OtherEnd(*bond, point.Id));
    if (partner != nullptr && !partner->IsConnectionPoint()) return partner->Id;
  }
  return 0;
}

/// The atom of the expansion that takes a bond beyond its connection points: the bond replaces a hydrogen,
/// so the nearest heteroatom that carries one, else the nearest atom that carries one; where none carries
/// one, the atom the points bind (a metal centre with its ligands), else the nearest atom. Its hydrogen
/// count drops by the bond.
std::int32_t AtomForExtraBond(TCDXFragment& expansion, TRPoint at, std::int32_t pointAtom) {
  TCDXNode* best = nullptr;
  std::tuple<bool, bool, double> bestKey{};
  for (const auto& node : expansion.Nodes) {
    if (node->IsConnectionPoint()) continue;
    const bool noHydrogen = node->Hydrogens.value_or(1) <= 0;
    const bool carbon = node->Element < 0 || node->Element == kCarbonNumber;
    const std::tuple<bool, bool, double> key{noHydrogen, carbon,
                                             std::hypot(node->Position.X - at.X, node->Position.Y - at.Y)};
    if (best == nullptr || key < bestKey) {
      best = node.get();
      bestKey = key;
    }
  }
  if (best == nullptr) return 0;
  if (std::get<0>(bestKey) && pointAtom != 0) return pointAtom;
  if (best->Hydrogens && *best->Hydrogens > 0) --*best->Hydrogens;
  return best->Id;
}

/// The atoms of an expansion bonded to each atom, connection points left out.
std::map<std::int32_t, std::vector<std::int32_t>> InnerNeighbours(const TCDXFragment& expansion) {
  std::set<std::int32_t> points;
  for (const auto& node : expansion.Nodes)
    if (node->IsConnectionPoint()) points.insert(node->Id);
  std::map<std::int32_t, std::vector<std::int32_t>> neighbours;
  for (const auto& bond : expansion.Bonds) {
    if (points.contains(bond->Begin) || points.contains(bond->End)) continue;
    neighbours[bond->Begin].push_back(bond->End);
    neighbours[bond->End].push_back(bond->Begin);
  }
  return neighbours;
}

/// The carbonyl carbon of a carboxyl whose hydroxyl oxygen this is; 0 for any other atom.
std::int32_t CarboxylCarbonOf(const TCDXFragment& expansion, const TCDXNode& oxygen) {
  if (oxygen.Element != kOxygenNumber) return 0;
  const auto own = [&](const auto& bond) { return Touches(*bond, oxygen.Id); };
  if (std::count_if(expansion.Bonds.begin(), expansion.Bonds.end(), own) != 1) return 0;
  const auto single = std::find_if(expansion.Bonds.begin(), expansion.Bonds.end(), own);
  const TCDXNode* carbon = FindNode(expansion, OtherEnd(**single, oxygen.Id));
  if ((*single)->Order != kOrderCDXSingle || carbon == nullptr || carbon->IsConnectionPoint() ||
      (carbon->Element >= 0 && carbon->Element != kCarbonNumber))
    return 0;
  const bool carbonyl = std::any_of(expansion.Bonds.begin(), expansion.Bonds.end(), [&](const auto& bond) {
    const TCDXNode* other = Touches(*bond, carbon->Id) ? FindNode(expansion, OtherEnd(*bond, carbon->Id)) : nullptr;
    return bond->Order == kOrderCDXDouble && other != nullptr && other->Element == kOxygenNumber;
  });
  return carbonyl ? carbon->Id : 0;
}

/// The atom of a residue's side chain that takes a bond beyond the points of its backbone, a side-chain bond
/// or a cross-link: the heteroatom carrying a hydrogen that lies farthest along the bonds from the atoms the
/// points bind, as the epsilon nitrogen of lysine, the sulfur of cysteine and the oxygen of serine and
/// tyrosine; ties go to the one nearest the bond's neighbour. Where that atom is the hydroxyl of a carboxyl
/// (the gamma carboxyl of glutamic acid), the bond takes the hydroxyl's place on the carbonyl carbon and the
/// hydroxyl is dropped. 0 when no such atom lies at least two bonds from the backbone.
std::int32_t SideChainEnd(TCDXFragment& expansion, const std::vector<const TCDXNode*>& points, TRPoint toward) {
  const auto neighbours = InnerNeighbours(expansion);
  std::map<std::int32_t, int> distance;
  std::vector<std::int32_t> front;
  for (const TCDXNode* point : points) {
    const std::int32_t partner = PointPartner(expansion, *point);
    if (partner != 0 && distance.emplace(partner, 0).second) front.push_back(partner);
  }
  for (std::size_t i = 0; i < front.size(); ++i) {
    const auto found = neighbours.find(front[i]);
    if (found == neighbours.end()) continue;
    for (const std::int32_t next : found->second)
      if (distance.emplace(next, distance[front[i]] + 1).second) front.push_back(next);
  }
  constexpr int kLeastSideChainReach = 2;
  TCDXNode* best = nullptr;
  std::pair<int, double> bestKey{};
  for (const auto& node : expansion.Nodes) {
    const auto reach = distance.find(node->Id);
    const bool hetero = node->Element >= 0 && node->Element != kCarbonNumber && node->Element != kHydrogenNumber;
    if (!hetero || reach == distance.end() || reach->second < kLeastSideChainReach || node->Hydrogens.value_or(0) <= 0)
      continue;
    const std::pair<int, double> key{-reach->second,
                                     std::hypot(node->Position.X - toward.X, node->Position.Y - toward.Y)};
    if (best == nullptr || key < bestKey) {
      best = node.get();
      bestKey = key;
    }
  }
  if (best == nullptr) return 0;
  if (const std::int32_t carbon = CarboxylCarbonOf(expansion, *best); carbon != 0) {
    const std::int32_t hydroxyl = best->Id;
    std::erase_if(expansion.Bonds, [&](const auto& bond) { return Touches(*bond, hydroxyl); });
    std::erase_if(expansion.Nodes, [&](const auto& node) { return node->Id == hydroxyl; });
    return carbon;
  }
  --*best->Hydrogens;
  return best->Id;
}

/// Characters that separate the parts of a salt or solvate in a label (amine and HCl in "NH•HCl").
constexpr std::string_view kSaltSeparators = "\x95\xB7";

/// The heavy-atom symbols a plain formula spells, in order ("2HCl" gives Cl, Cl); empty for a formula with
/// brackets or characters it does not read.
std::vector<std::string> FormulaHeavyAtoms(std::string_view formula) {
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto number = [&](std::size_t& i) {
    int value = 0;
    bool any = false;
    while (i < formula.size() && IsDecDigit(formula[i]) && value < 100) {
      value = value * 10 + (formula[i++] - '0');
      any = true;
    }
    return any ? value : 1;
  };
  std::size_t i = 0;
  const int multiplier = number(i);
  std::vector<std::string> symbols;
  while (i < formula.size()) {
    if (!upper(formula[i])) return {};
    std::string symbol(1, formula[i++]);
    if (i < formula.size() && lower(formula[i])) symbol += formula[i++];
    const int count = number(i);
    if (symbol != "H") symbols.insert(symbols.end(), static_cast<std::size_t>(count), symbol);
  }
  std::vector<std::string> all;
  for (int n = 0; n < multiplier; ++n) all.insert(all.end(), symbols.begin(), symbols.end());
  return all;
}

/// A program that read a salt label as one formula may have bonded its parts; when the expansion's atoms
/// spell the label's parts in order, the bonds between the parts are dropped, so that each part stands alone.
void SeparateSaltParts(TCDXFragment& expansion, std::string_view label) {
  if (label.find_first_of(kSaltSeparators) == std::string_view::npos) return;
  std::vector<std::string> symbols;
  std::vector<int> partOfSymbol;
  for (int part = 0; !label.empty(); ++part) {
    const std::size_t end = std::min(label.find_first_of(kSaltSeparators), label.size());
    const std::vector<std::string> atoms = FormulaHeavyAtoms(label.substr(0, end));
    if (atoms.empty()) return;
    symbols.insert(symbols.end(), atoms.begin(), atoms.end());
    partOfSymbol.insert(partOfSymbol.end(), atoms.size(), part);
    label.remove_prefix(std::min(end + 1, label.size()));
  }
  std::map<std::int32_t, int> partOfNode;
  std::size_t next = 0;
  for (const auto& node : expansion.Nodes) {
    if (node->IsConnectionPoint()) continue;
    const TElement* element = node->Element >= 0 ? ElementByNumber(ElementTable(), node->Element) : CarbonElement();
    if (next >= symbols.size() || element == nullptr || element->TrimmedSymbol() != symbols[next]) return;
    partOfNode[node->Id] = partOfSymbol[next++];
  }
  if (next != symbols.size()) return;
  std::erase_if(expansion.Bonds, [&](const auto& bond) {
    const auto a = partOfNode.find(bond->Begin);
    const auto b = partOfNode.find(bond->End);
    return a != partOfNode.end() && b != partOfNode.end() && a->second != b->second;
  });
}

/// A formula label spelled out without connection points may leave its parts unbonded (the ligands of
/// "Os(PPhMe2)2" beside the osmium); outside a salt, where the label names a metal first, each part is bound
/// by its first atom to that centre. Parts of other formulas ("2HCl") stay apart. True when it bound a part:
/// the file's drawing of the parts then does not hold them together.
bool JoinFormulaParts(TCDXFragment& expansion, std::string_view label) {
  if (label.find_first_of(kSaltSeparators) != std::string_view::npos || expansion.Nodes.empty() ||
      !IsMetalByNumber(expansion.Nodes.front()->Element))
    return false;
  std::map<std::int32_t, std::int32_t> partOf;
  for (const auto& node : expansion.Nodes) partOf[node->Id] = node->Id;
  const auto root = [&](std::int32_t id) {
    while (partOf[id] != id) id = partOf[id] = partOf[partOf[id]];
    return id;
  };
  const auto freeValence = [&](const TCDXNode& node) {
    const TElement* element = ElementByNumber(ElementTable(), node.Element);
    if (element == nullptr) return 0;
    int used = node.Hydrogens.value_or(0);
    for (const auto& bond : expansion.Bonds)
      if (Touches(*bond, node.Id)) used += bond->Order == kOrderCDXDouble ? 2 : bond->Order == kOrderCDXTriple ? 3 : 1;
    return DefaultValence(element->TrimmedSymbol()) - used;
  };
  std::int32_t lastId = 0;
  for (const auto& bond : expansion.Bonds) {
    lastId = std::max(lastId, bond->Id);
    if (partOf.contains(bond->Begin) && partOf.contains(bond->End)) partOf[root(bond->Begin)] = root(bond->End);
  }
  for (const auto& node : expansion.Nodes) lastId = std::max(lastId, node->Id);
  const std::int32_t centre = expansion.Nodes.front()->Id;
  bool joined = false;
  for (const auto& node : expansion.Nodes) {
    if (root(node->Id) == root(centre)) continue;
    joined = true;
    auto bond = std::make_unique<TCDXBond>();
    bond->Id = ++lastId;
    bond->Begin = centre;
    bond->End = node->Id;
    // The part's atom takes the bond its valence leaves room for: the oxygen of "VO" a double bond.
    const int order = std::clamp(freeValence(*node), 1, 3);
    bond->Order = order == 3 ? kOrderCDXTriple : order == 2 ? kOrderCDXDouble : kOrderCDXSingle;
    partOf[root(node->Id)] = root(centre);
    expansion.Bonds.push_back(std::move(bond));
  }
  return joined;
}

/// The expansion's first atom, the one its label names first, where it is a metal; null otherwise.
const TCDXNode* MetalNamedFirst(const TCDXFragment& expansion) {
  const auto first = std::find_if(expansion.Nodes.begin(), expansion.Nodes.end(),
                                  [](const auto& node) { return !node->IsConnectionPoint(); });
  return first != expansion.Nodes.end() && IsMetalByNumber((*first)->Element) ? first->get() : nullptr;
}

/// Whether the metal that the label names first is one that no bond touches: the writing program bound the
/// points past it (both points of "VO" on the oxygen), and the expansion reads as a formula without points.
bool PointsPassTheCentre(const TCDXFragment& expansion) {
  const TCDXNode* metal = MetalNamedFirst(expansion);
  return metal != nullptr && std::none_of(expansion.Bonds.begin(), expansion.Bonds.end(),
                                          [&](const auto& bond) { return Touches(*bond, metal->Id); });
}

void DropConnectionPoints(TCDXFragment& expansion) {
  std::set<std::int32_t> points;
  for (const auto& node : expansion.Nodes)
    if (node->IsConnectionPoint()) points.insert(node->Id);
  std::erase_if(expansion.Bonds,
                [&](const auto& bond) { return points.contains(bond->Begin) || points.contains(bond->End); });
  std::erase_if(expansion.Nodes, [](const auto& node) { return node->IsConnectionPoint(); });
  expansion.ConnectionOrder.clear();
}

/// The mean length of the bonds between placed nodes of a fragment; 0 for none. With skipPoints the bonds to
/// connection points are left out. A label that stands for a group is drawn a bond from its neighbours
/// however long the group, and a cross-link between two residues spans the chain: their bonds are left out
/// where the fragment has others.
double MeanBondLength(const TCDXFragment& fragment, bool skipPoints) {
  const auto mean = [&](bool skipGroups) {
    double sum = 0.0;
    int counted = 0;
    for (const auto& bond : fragment.Bonds) {
      const TCDXNode* a = FindNode(fragment, bond->Begin);
      const TCDXNode* b = FindNode(fragment, bond->End);
      if (a == nullptr || b == nullptr || !a->Placed || !b->Placed) continue;
      if (skipPoints && (a->IsConnectionPoint() || b->IsConnectionPoint())) continue;
      if (skipGroups && (a->Expansion || b->Expansion)) continue;
      const double length = std::hypot(a->Position.X - b->Position.X, a->Position.Y - b->Position.Y);
      if (length <= 0.0) continue;
      sum += length;
      ++counted;
    }
    return counted > 0 ? sum / counted : 0.0;
  };
  const double withoutGroups = mean(true);
  return withoutGroups > 0.0 ? withoutGroups : mean(false);
}

/// A turn, optionally after a mirror across the x axis, with a scale, taking one centre onto another.
struct TPlacement {
  bool Mirrored = false;
  TRPoint Centre{};
  TRPoint Target{};
  double Cos = 1.0;
  double Sin = 0.0;

  TRPoint Apply(TRPoint p) const {
    const double x = p.X - Centre.X;
    const double y = (Mirrored ? -p.Y : p.Y) - Centre.Y;
    return {static_cast<float>(Target.X + x * Cos - y * Sin), static_cast<float>(Target.Y + x * Sin + y * Cos)};
  }
};

/// The placement, at the scale and mirrored or not, that lays the points of from best onto those of to.
TPlacement FitPlacement(const std::vector<TRPoint>& from, const std::vector<TRPoint>& to, double scale, bool mirrored) {
  TPlacement placement{.Mirrored = mirrored};
  std::vector<TRPoint> source = from;
  if (mirrored)
    for (TRPoint& p : source) p.Y = -p.Y;
  placement.Centre = PointsCentroid(source);
  placement.Target = PointsCentroid(to);
  const double angle = BestTurnAngle(source, to);
  placement.Cos = std::cos(angle) * scale;
  placement.Sin = std::sin(angle) * scale;
  return placement;
}

/// How many of the placed points lie closer than distance to one of the others.
int CrowdedCount(const TPlacement& placement, const std::vector<TRPoint>& points, const std::vector<TRPoint>& others,
                 double distance) {
  int crowded = 0;
  for (const TRPoint& point : points) {
    const TRPoint at = placement.Apply(point);
    for (const TRPoint& other : others)
      if (std::hypot(at.X - other.X, at.Y - other.Y) < distance) ++crowded;
  }
  return crowded;
}

/// The longest distance of a placed point from its counterpart.
double LongestMiss(const TPlacement& placement, const std::vector<TRPoint>& from, const std::vector<TRPoint>& to) {
  double longest = 0.0;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const TRPoint at = placement.Apply(from[i]);
    longest = std::max(longest, static_cast<double>(std::hypot(at.X - to[i].X, at.Y - to[i].Y)));
  }
  return longest;
}

/// The places of a group's atoms and of the fragment's other placed atoms, those of the node and of other
/// nodes still awaiting their expansion left out.
struct TPlacedAtoms {
  std::vector<TRPoint> Group;
  std::vector<TRPoint> Others;
};

TPlacedAtoms GatherPlacedAtoms(const TCDXFragment& fragment, const TCDXNode& node, const TCDXFragment& expansion) {
  TPlacedAtoms placed;
  for (const auto& inner : expansion.Nodes)
    if (!inner->IsConnectionPoint()) placed.Group.push_back(inner->Position);
  for (const auto& other : fragment.Nodes)
    if (other.get() != &node && !other->Expansion && other->Placed) placed.Others.push_back(other->Position);
  return placed;
}

/// A group on one bond may be stored as drawn somewhere else, lying over the atoms of the fragment (a phenyl
/// on its own ring): it is then scaled to the drawing's bond length and moved so that the atom its point
/// binds takes the node's place, the group reaching on from the neighbour along the bond, when that lays
/// fewer of its atoms on the fragment's.
void HangOnBond(const TCDXFragment& fragment, const TCDXNode& node, TCDXFragment& expansion, const TCDXNode& point,
                const TCDXBond& bond) {
  const TCDXNode* partner = FindNode(expansion, PointPartner(expansion, point));
  const TCDXNode* neighbour = FindNode(fragment, OtherEnd(bond, node.Id));
  if (partner == nullptr || neighbour == nullptr || !neighbour->Placed || !node.Placed) return;
  const TPlacedAtoms placed = GatherPlacedAtoms(fragment, node, expansion);
  const std::vector<TRPoint>& atoms = placed.Group;
  const std::vector<TRPoint>& others = placed.Others;
  const double drawn = MeanBondLength(fragment, false);
  const double own = MeanBondLength(expansion, true);
  if (drawn <= 0.0 || own <= 0.0) return;
  const TPlacement asStored{};
  const int crowded = CrowdedCount(asStored, atoms, others, drawn / 2);
  if (crowded == 0) return;
  const TRPoint centroid = PointsCentroid(atoms);
  const double along = std::atan2(node.Position.Y - neighbour->Position.Y, node.Position.X - neighbour->Position.X);
  const double heading = std::hypot(centroid.Y - partner->Position.Y, centroid.X - partner->Position.X) > 0.0
                             ? std::atan2(centroid.Y - partner->Position.Y, centroid.X - partner->Position.X)
                             : along;
  const double scale = drawn / own;
  const TPlacement hung{.Centre = partner->Position,
                        .Target = node.Position,
                        .Cos = std::cos(along - heading) * scale,
                        .Sin = std::sin(along - heading) * scale};
  if (CrowdedCount(hung, atoms, others, drawn / 2) >= crowded) return;
  for (const auto& inner : expansion.Nodes) inner->Position = hung.Apply(inner->Position);
}

/// Where the bonds beyond a group's connection points go: to the group's atom nearest their neighbour, or to
/// the end of a residue's side chain, which is laid toward its partner once the backbone is placed, however
/// far the partner lies (a cross-link spans the chain).
enum class BeyondThePoints { NearestAtom, SideChain };

/// A file draws an expansion as it would hang on the node's first bond; where the node has more bonds, the
/// rest of the expansion lies as the writing program laid it out, often on the neighbours themselves. With
/// two bonds or more bound through points, the expansion may instead be scaled to the drawing's bond length,
/// turned and moved so that its points lie best on the neighbours of their bonds, mirrored or not. Of the
/// three, the one that leaves fewest of its atoms on atoms of the fragment holds, ties going to the one whose
/// points lie closest to their neighbours and whose atoms lie closest to the neighbours of the bonds beyond
/// the points. False when even that leaves a bond more than twice its length, or when a group of several
/// bonds has a single point: the group's own drawing does not fit between them.
bool PlaceBetweenNeighbours(const TCDXFragment& fragment, const TCDXNode& node, TCDXFragment& expansion,
                            const std::vector<const TCDXNode*>& points, const std::vector<TCDXBond*>& bonds,
                            BeyondThePoints beyondThePoints) {
  std::vector<TRPoint> from;
  std::vector<TRPoint> to;
  for (std::size_t i = 0; i < std::min(points.size(), bonds.size()); ++i) {
    const TCDXNode* other = FindNode(fragment, OtherEnd(*bonds[i], node.Id));
    if (other == nullptr || !other->Placed || !points[i]->Placed) continue;
    from.push_back(points[i]->Position);
    to.push_back(other->Position);
  }
  // One point gives no turn: the bonds beyond it reach atoms that the file did not draw toward them.
  if (from.size() < 2) {
    if (points.size() == 1 && bonds.size() == 1) HangOnBond(fragment, node, expansion, *points.front(), *bonds.front());
    return points.size() != 1 || bonds.size() < 2;
  }
  const double drawn = MeanBondLength(fragment, false);
  const double own = MeanBondLength(expansion, true);
  const double scale = drawn > 0.0 && own > 0.0 ? drawn / own : 1.0;
  const double length = drawn > 0.0 ? drawn : own;
  const TPlacedAtoms placed = GatherPlacedAtoms(fragment, node, expansion);
  const std::vector<TRPoint>& atoms = placed.Group;
  const std::vector<TRPoint>& others = placed.Others;
  // The neighbours of bonds beyond the points: each should lie about a bond from the nearest atom. The
  // partners of a residue's side chain may lie anywhere; of the placements that fit the backbone as well,
  // the one that brings the residue nearest them leaves its side chain room to reach them.
  std::vector<TRPoint> beyond;
  std::vector<TRPoint> partners;
  for (std::size_t i = points.size(); i < bonds.size(); ++i) {
    const TCDXNode* other = FindNode(fragment, OtherEnd(*bonds[i], node.Id));
    if (other == nullptr || !other->Placed) continue;
    (beyondThePoints == BeyondThePoints::NearestAtom ? beyond : partners).push_back(other->Position);
  }
  const auto miss = [&](const TPlacement& placement) {
    double longest = LongestMiss(placement, from, to);
    for (const TRPoint& other : beyond) {
      double nearest = std::numeric_limits<double>::max();
      for (const TRPoint& atom : atoms) {
        const TRPoint at = placement.Apply(atom);
        nearest = std::min(nearest, static_cast<double>(std::hypot(at.X - other.X, at.Y - other.Y)));
      }
      longest = std::max(longest, nearest - length);
    }
    return longest;
  };
  const auto reach = [&](const TPlacement& placement) {
    double farthest = 0.0;
    for (const TRPoint& partner : partners) {
      double nearest = std::numeric_limits<double>::max();
      for (const TRPoint& atom : atoms) {
        const TRPoint at = placement.Apply(atom);
        nearest = std::min(nearest, static_cast<double>(std::hypot(at.X - partner.X, at.Y - partner.Y)));
      }
      farthest = std::max(farthest, nearest);
    }
    return farthest;
  };
  // Where partners beyond the points decide, distances within a tenth of a bond count alike, and ties go to
  // the placement tried first.
  constexpr double kSteps = 10.0;
  const auto score = [&](const TPlacement& placement) {
    const double missed = miss(placement);
    if (partners.empty()) return std::tuple{CrowdedCount(placement, atoms, others, length / 2), missed, 0.0};
    return std::tuple{CrowdedCount(placement, atoms, others, length / 2), std::round(missed / length * kSteps),
                      std::round(reach(placement) / length * kSteps)};
  };
  const TPlacement asDrawn{};
  TPlacement best = asDrawn;
  for (const TPlacement& candidate : {FitPlacement(from, to, scale, false), FitPlacement(from, to, scale, true)})
    if (score(candidate) < score(best)) best = candidate;
  for (const auto& inner : expansion.Nodes) inner->Position = best.Apply(inner->Position);
  return miss(best) <= length;
}

/// The directions tried for an atom turned about its partner.
constexpr int kTurnSteps = 36;

/// Where an atom at the end of a group's bond (a chlorine of "TiCl3") goes when its layout lays it on another
/// atom of the drawing, closer than half a bond: turned about its partner, at the same distance, to the
/// direction farthest from every other atom. Elsewhere it stays.
TRPoint ClearOfOthers(TRPoint atom, TRPoint partner, const std::vector<TRPoint>& others, double length) {
  const auto clearance = [&](TRPoint at) {
    double nearest = std::numeric_limits<double>::max();
    for (const TRPoint& other : others)
      nearest = std::min(nearest, static_cast<double>(std::hypot(at.X - other.X, at.Y - other.Y)));
    return nearest;
  };
  if (clearance(atom) >= length / 2) return atom;
  const double reach = std::hypot(atom.X - partner.X, atom.Y - partner.Y);
  TRPoint best = atom;
  for (int step = 0; step < kTurnSteps; ++step) {
    const double angle = 2.0 * std::numbers::pi * step / kTurnSteps;
    const TRPoint at{static_cast<float>(partner.X + reach * std::cos(angle)),
                     static_cast<float>(partner.Y + reach * std::sin(angle))};
    if (clearance(at) > clearance(best)) best = at;
  }
  return best;
}

/// Adds the points along the bonds from an atom to the ends given, at half the distance and at the distance:
/// an atom turned about it then keeps off its bonds as well as its atoms.
void AddBondPoints(TRPoint from, const std::vector<TRPoint>& ends, double reach, std::vector<TRPoint>& points) {
  for (const TRPoint& end : ends) {
    const double away = std::hypot(end.X - from.X, end.Y - from.Y);
    if (away <= 0.0) continue;
    for (const double along : {reach / 2, reach}) {
      const double t = std::min(1.0, along / away);
      points.push_back(
          {static_cast<float>(from.X + t * (end.X - from.X)), static_cast<float>(from.Y + t * (end.Y - from.Y))});
    }
  }
}

/// The atoms at the ends of an expansion's bonds, placed, are cleared of the drawing's other atoms.
void ClearTerminalAtoms(const TCDXFragment& fragment, const TCDXNode& node, TCDXFragment& expansion) {
  const double length = MeanBondLength(fragment, false);
  if (length <= 0.0) return;
  const auto bondCount = [&](std::int32_t id) {
    return std::count_if(expansion.Bonds.begin(), expansion.Bonds.end(),
                         [&](const auto& bond) { return Touches(*bond, id); });
  };
  for (const auto& atom : expansion.Nodes) {
    if (atom->IsConnectionPoint() || bondCount(atom->Id) != 1) continue;
    const auto bond = std::find_if(expansion.Bonds.begin(), expansion.Bonds.end(),
                                   [&](const auto& b) { return Touches(*b, atom->Id); });
    const TCDXNode* partner = FindNode(expansion, OtherEnd(**bond, atom->Id));
    if (partner == nullptr || partner->IsConnectionPoint()) continue;
    std::vector<TRPoint> others;
    for (const auto& other : fragment.Nodes)
      if (other.get() != &node && !other->Expansion && other->Placed) others.push_back(other->Position);
    for (const auto& other : expansion.Nodes)
      if (other != atom && other.get() != partner && !other->IsConnectionPoint()) others.push_back(other->Position);
    // The partner's other bonds inside the expansion, and the node's bonds where the partner is the centre.
    std::vector<TRPoint> ends;
    for (const auto& inner : expansion.Bonds) {
      const TCDXNode* end = Touches(*inner, partner->Id) ? FindNode(expansion, OtherEnd(*inner, partner->Id)) : nullptr;
      if (end != nullptr && end != atom.get() && !end->IsConnectionPoint()) ends.push_back(end->Position);
    }
    for (const auto& outer : fragment.Bonds) {
      const TCDXNode* end = Touches(*outer, node.Id) ? FindNode(fragment, OtherEnd(*outer, node.Id)) : nullptr;
      if (end != nullptr && end->Placed) ends.push_back(end->Position);
    }
    AddBondPoints(partner->Position, ends,
                  std::hypot(atom->Position.X - partner->Position.X, atom->Position.Y - partner->Position.Y), others);
    atom->Position = ClearOfOthers(atom->Position, partner->Position, others, length);
  }
}

/// The atoms of a residue's backbone: those that its points bind and those on the shortest path between them.
std::set<std::int32_t> BackboneAtoms(const std::map<std::int32_t, std::vector<std::int32_t>>& neighbours,
                                     const TCDXFragment& expansion, const std::vector<const TCDXNode*>& points) {
  std::set<std::int32_t> backbone;
  if (points.empty()) return backbone;
  const std::int32_t first = PointPartner(expansion, *points.front());
  std::map<std::int32_t, std::int32_t> cameFrom{{first, first}};
  std::vector<std::int32_t> front{first};
  for (std::size_t i = 0; i < front.size(); ++i)
    if (const auto found = neighbours.find(front[i]); found != neighbours.end())
      for (const std::int32_t next : found->second)
        if (cameFrom.emplace(next, front[i]).second) front.push_back(next);
  backbone.insert(first);
  for (const TCDXNode* point : points)
    for (std::int32_t at = PointPartner(expansion, *point); cameFrom.contains(at) && backbone.insert(at).second;)
      at = cameFrom[at];
  return backbone;
}

/// The bonds between placed atoms of a fragment as segments, those that touch the atoms left out skipped.
void AddBondSegments(const TCDXFragment& fragment, const std::set<std::int32_t>& leftOut,
                     std::vector<std::pair<TRPoint, TRPoint>>& segments) {
  for (const auto& bond : fragment.Bonds) {
    if (leftOut.contains(bond->Begin) || leftOut.contains(bond->End)) continue;
    const TCDXNode* a = FindNode(fragment, bond->Begin);
    const TCDXNode* b = FindNode(fragment, bond->End);
    if (a != nullptr && b != nullptr && a->Placed && b->Placed && !a->IsConnectionPoint() && !b->IsConnectionPoint())
      segments.emplace_back(a->Position, b->Position);
  }
}

/// The side chain of a residue without a partner beyond its backbone, from its first atom off the backbone
/// bonded to a backbone atom that no point binds (the beta carbon on the alpha carbon); none where the
/// residue has no such atom or its side chain returns to the backbone (a proline ring).
std::optional<TCDXSideChain> SideChainOf(const TCDXFragment& expansion, const std::vector<const TCDXNode*>& points) {
  const auto neighbours = InnerNeighbours(expansion);
  const std::set<std::int32_t> backbone = BackboneAtoms(neighbours, expansion, points);
  std::set<std::int32_t> bound;
  for (const TCDXNode* point : points) bound.insert(PointPartner(expansion, *point));
  for (const std::int32_t anchor : backbone) {
    const auto found = neighbours.find(anchor);
    if (bound.contains(anchor) || found == neighbours.end()) continue;
    TCDXSideChain chain{.Anchor = anchor};
    for (const std::int32_t next : found->second)
      (backbone.contains(next) ? chain.Around : chain.Atoms).push_back(next);
    if (chain.Atoms.size() != 1) continue;
    chain.First = chain.Atoms.front();
    for (std::size_t i = 0; i < chain.Atoms.size(); ++i)
      for (const std::int32_t next : neighbours.at(chain.Atoms[i])) {
        if (next == anchor) continue;
        if (backbone.contains(next)) return std::nullopt;
        if (std::find(chain.Atoms.begin(), chain.Atoms.end(), next) == chain.Atoms.end()) chain.Atoms.push_back(next);
      }
    return chain;
  }
  return std::nullopt;
}

/// A point turned by an angle about a pivot.
TRPoint TurnedAbout(TRPoint pivot, TRPoint p, double angle) {
  const double x = p.X - pivot.X;
  const double y = p.Y - pivot.Y;
  return TRPoint{static_cast<float>(pivot.X + x * std::cos(angle) - y * std::sin(angle)),
                 static_cast<float>(pivot.Y + x * std::sin(angle) + y * std::cos(angle))};
}

/// Of the turns of a side chain about the backbone atom that carries it, the one with the lowest score,
/// no turn first: only turns that keep the side chain's first atom between the same backbone bonds, in
/// counterclockwise order from its own bond, so that the chain keeps the configuration that the residue's
/// wedges give.
template <typename Score>
double BestSideChainTurn(TRPoint pivot, TRPoint first, const std::vector<TRPoint>& around, const Score& score) {
  const auto orderFrom = [&](TRPoint at) {
    const double own = std::atan2(at.Y - pivot.Y, at.X - pivot.X);
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < around.size(); ++i) {
      const double turn = std::atan2(around[i].Y - pivot.Y, around[i].X - pivot.X) - own;
      order.emplace_back(std::fmod(turn + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi), i);
    }
    std::sort(order.begin(), order.end());
    std::vector<std::size_t> sequence;
    for (const auto& entry : order) sequence.push_back(entry.second);
    return sequence;
  };
  const std::vector<std::size_t> keptOrder = orderFrom(first);
  double bestAngle = 0.0;
  auto best = score(0.0);
  for (int step = 1; step < kTurnSteps; ++step) {
    const double angle = 2.0 * std::numbers::pi * step / kTurnSteps;
    if (orderFrom(TurnedAbout(pivot, first, angle)) != keptOrder) continue;
    if (const auto candidate = score(angle); candidate < best) {
      best = candidate;
      bestAngle = angle;
    }
  }
  return bestAngle;
}

/// A residue's side chain is stored as the residue alone would be drawn, and placed with the backbone it may
/// cross the chain or lie on the next residue, or on neighbours drawn a bond from the label. It is turned
/// about the backbone atom that carries it as one piece, so that rings, branches and wedges keep their
/// shape: to the turn that lays fewest of its atoms within three quarters of a bond of the drawing's atoms
/// and bonds. A side chain that takes a bond beyond the backbone (a cross-link) is turned as its residue is
/// placed, and also lets the bond to its partner cross fewest bonds; of those turns it takes the one that
/// brings its end, which takes the bond, closest to the partner.
void LaySideChainTowardPartner(const TCDXFragment& fragment, const TCDXNode& node, TCDXFragment& expansion,
                               const std::vector<const TCDXNode*>& points, std::int32_t end, TRPoint partner) {
  // The expansion stands at the drawing's bond length once placed between its neighbours.
  const double length = MeanBondLength(expansion, true);
  if (length <= 0.0) return;
  const auto neighbours = InnerNeighbours(expansion);
  const std::set<std::int32_t> backbone = BackboneAtoms(neighbours, expansion, points);
  if (backbone.contains(end)) return;
  std::set<std::int32_t> side{end};
  std::vector<std::int32_t> front{end};
  std::set<std::int32_t> anchors;
  for (std::size_t i = 0; i < front.size(); ++i)
    if (const auto found = neighbours.find(front[i]); found != neighbours.end())
      for (const std::int32_t next : found->second) {
        if (backbone.contains(next))
          anchors.insert(next);
        else if (side.insert(next).second)
          front.push_back(next);
      }
  const TCDXNode* anchor = anchors.size() == 1 ? FindNode(expansion, *anchors.begin()) : nullptr;
  const TCDXNode* endAtom = FindNode(expansion, end);
  if (anchor == nullptr || endAtom == nullptr) return;
  std::vector<TCDXNode*> chain;
  for (const auto& inner : expansion.Nodes)
    if (side.contains(inner->Id)) chain.push_back(inner.get());
  std::vector<TRPoint> others;
  for (const auto& other : fragment.Nodes)
    if (other.get() != &node && other->Placed && !other->IsConnectionPoint()) others.push_back(other->Position);
  for (const auto& inner : expansion.Nodes)
    if (!side.contains(inner->Id) && !inner->IsConnectionPoint() && inner->Id != anchor->Id)
      others.push_back(inner->Position);
  std::vector<std::pair<TRPoint, TRPoint>> bonds;
  AddBondSegments(fragment, {node.Id}, bonds);
  AddBondSegments(expansion, side, bonds);
  // Points along the bonds, so that an atom keeps off the bonds as well as the atoms.
  for (const auto& [a, b] : bonds)
    for (const float t : {0.25f, 0.5f, 0.75f}) others.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
  const TRPoint pivot = anchor->Position;
  const auto turned = [&](TRPoint p, double angle) { return TurnedAbout(pivot, p, angle); };
  std::vector<TRPoint> around;
  const TCDXNode* first = nullptr;
  if (const auto found = neighbours.find(anchor->Id); found != neighbours.end()) {
    for (const std::int32_t id : found->second) {
      const TCDXNode* atom = FindNode(expansion, id);
      if (atom != nullptr && backbone.contains(id)) around.push_back(atom->Position);
      if (atom != nullptr && side.contains(id)) first = atom;
    }
  }
  if (first == nullptr) return;
  // Atoms on atoms or bonds, and bonds of the drawing that the bond to the partner would cross.
  const auto score = [&](double angle) {
    int faults = 0;
    for (const TCDXNode* atom : chain) {
      const TRPoint at = turned(atom->Position, angle);
      for (const TRPoint& other : others)
        if (std::hypot(at.X - other.X, at.Y - other.Y) < length * 0.75) ++faults;
    }
    const TRPoint at = turned(endAtom->Position, angle);
    // The side chain's own atoms keep off the bond to the partner as well (the carbonyl oxygen of a glutamate).
    for (const TCDXNode* atom : chain) {
      if (atom == endAtom) continue;
      const TRPoint p = turned(atom->Position, angle);
      const TRPoint foot = PerpendicularFoot(p.X, p.Y, at.X, at.Y, partner.X, partner.Y);
      const bool within = (foot.X - at.X) * (partner.X - foot.X) + (foot.Y - at.Y) * (partner.Y - foot.Y) > 0.0f;
      if (within && std::hypot(p.X - foot.X, p.Y - foot.Y) < length / 2) ++faults;
    }
    TRPoint hit{};
    for (const auto& [a, b] : bonds)
      if (SegmentsIntersect(at, partner, a, b, hit, true) && std::hypot(hit.X - partner.X, hit.Y - partner.Y) > 1e-3 &&
          std::hypot(hit.X - at.X, hit.Y - at.Y) > 1e-3)
        ++faults;
    return std::pair{faults, std::hypot(at.X - partner.X, at.Y - partner.Y)};
  };
  const double bestAngle = BestSideChainTurn(pivot, first->Position, around, score);
  for (TCDXNode* atom : chain) atom->Position = turned(atom->Position, bestAngle);
}

/// Turns each side chain without a partner that lies within three quarters of a bond of the drawing's other
/// atoms or bonds (a single residue with its neighbours drawn a bond from its label) to the smallest turn
/// that lays fewest of its atoms there.
void ClearCrowdedSideChains(TCDXFragment& fragment) {
  const double length = MeanBondLength(fragment, false);
  if (length <= 0.0) return;
  for (const TCDXSideChain& chain : fragment.SideChains) {
    const TCDXNode* anchor = FindNode(fragment, chain.Anchor);
    const TCDXNode* first = FindNode(fragment, chain.First);
    if (anchor == nullptr || first == nullptr) continue;
    const std::set<std::int32_t> side(chain.Atoms.begin(), chain.Atoms.end());
    std::vector<TCDXNode*> atoms;
    std::vector<TRPoint> others;
    for (const auto& other : fragment.Nodes) {
      if (!other->Placed || other->IsConnectionPoint() || other->Id == chain.Anchor) continue;
      if (side.contains(other->Id))
        atoms.push_back(other.get());
      else
        others.push_back(other->Position);
    }
    std::vector<std::pair<TRPoint, TRPoint>> bonds;
    AddBondSegments(fragment, side, bonds);
    for (const auto& [a, b] : bonds)
      for (const float t : {0.25f, 0.5f, 0.75f}) others.push_back({a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)});
    std::vector<TRPoint> around;
    for (const std::int32_t id : chain.Around)
      if (const TCDXNode* atom = FindNode(fragment, id)) around.push_back(atom->Position);
    const TRPoint pivot = anchor->Position;
    const auto score = [&](double angle) {
      int faults = 0;
      for (const TCDXNode* atom : atoms) {
        const TRPoint at = TurnedAbout(pivot, atom->Position, angle);
        for (const TRPoint& other : others)
          if (std::hypot(at.X - other.X, at.Y - other.Y) < length * 0.75) ++faults;
      }
      return std::pair{faults, std::min(angle, 2.0 * std::numbers::pi - angle)};
    };
    if (score(0.0).first == 0) continue;
    const double angle = BestSideChainTurn(pivot, first->Position, around, score);
    for (TCDXNode* atom : atoms) atom->Position = TurnedAbout(pivot, atom->Position, angle);
  }
}

/// The atom that every one of several connection points binds, a centre with its ligands ("TiCl3" bound
/// three times); 0 when the points bind different atoms.
std::int32_t CommonPartner(const TCDXFragment& expansion, const std::vector<const TCDXNode*>& points) {
  if (points.size() < 2) return 0;
  const std::int32_t centre = PointPartner(expansion, *points.front());
  for (const TCDXNode* point : points)
    if (PointPartner(expansion, *point) != centre) return 0;
  return centre;
}

/// Moves the expansion so that its centre stands where the node's label is drawn.
void PutCentreAtNode(TCDXFragment& expansion, std::int32_t centre, TRPoint at) {
  const TCDXNode* atom = FindNode(expansion, centre);
  if (atom == nullptr) return;
  const TRPoint shift{at.X - atom->Position.X, at.Y - atom->Position.Y};
  for (auto& inner : expansion.Nodes) {
    inner->Position.X += shift.X;
    inner->Position.Y += shift.Y;
  }
}

/// Mark 2 of the atoms of a molecule holds their index while a loose group is laid out.
constexpr int kMarkIndex = 2;
constexpr std::int32_t kLooseGroupMark = 1;

/// Clears the marks of a loose group's layout on every way out.
struct TWorkMarks {
  TEdMol& Mol;
  explicit TWorkMarks(TEdMol& mol) : Mol(mol) {}
  TWorkMarks(const TWorkMarks&) = delete;
  TWorkMarks& operator=(const TWorkMarks&) = delete;
  ~TWorkMarks() {
    Mol.ClearAtomMark(kMarkIndex);
    Mol.ClearAtomMark(kMarkFragment);
  }
};

/// Lays out a group whose own drawing does not reach its neighbours with the installed clean-up: the group,
/// its neighbours and an atom in the label's place bound to each of them are laid out as one ring system, so
/// that the group bends round from one neighbour to the next, and the layout is fitted so that the neighbours
/// lie best where they are drawn, at the drawing's bond length, on the side where fewer atoms lie. Without a
/// clean-up the group stays as the file draws it.
void LayOutLooseGroup(TEdMol& mol, TPicture& picture, const TCDXLooseGroup& group,
                      const std::map<std::int32_t, TEdAtom*>& atomOfNode) {
  TFragmentCleaner* cleaner = GetFragmentCleaner();
  if (cleaner == nullptr) return;
  const auto atomsOf = [&](const std::vector<std::int32_t>& ids) {
    std::vector<TEdAtom*> atoms;
    for (const std::int32_t id : ids)
      if (const auto found = atomOfNode.find(id);
          found != atomOfNode.end() && std::find(atoms.begin(), atoms.end(), found->second) == atoms.end())
        atoms.push_back(found->second);
    return atoms;
  };
  const std::vector<TEdAtom*> members = atomsOf(group.Atoms);
  const std::vector<TEdAtom*> neighbours = atomsOf(group.Neighbours);
  const TEdBond* typical = mol.FindTypicalBond();
  if (members.empty() || neighbours.size() < 2 || typical == nullptr) return;
  mol.NumberAtoms(kMarkIndex);
  mol.ClearAtomMark(kMarkFragment);
  const TWorkMarks marks{mol};
  for (TEdAtom* atom : members) atom->Mark(kMarkFragment) = kLooseGroupMark;
  for (TEdAtom* atom : neighbours) atom->Mark(kMarkFragment) = kLooseGroupMark;
  std::unique_ptr<TEdMol> ring;
  try {
    ring = TEdMol::CreateFragment(mol, kLooseGroupMark, &picture, false, false);
    TEdAtom* label = AddEdAtom(picture, CarbonElement(), ring.get(), group.At.X, group.At.Y, 0, 1.0f);
    if (label == nullptr) return;
    label->Mark(kMarkIndex) = -1;
    for (TEdAtom* atom : neighbours)
      AddEdSingleBond(ring->FindAtomWithMark(kMarkIndex, atom->Mark(kMarkIndex)), label, 1.0f);
    ring->RebuildNeighbours();
    if (!cleaner->CleanFragment(*ring, TCleanSwitches{})) return;
  } catch (const EQORException&) {
    return;
  }
  std::vector<TRPoint> from;
  std::vector<TRPoint> to;
  for (TEdAtom* atom : neighbours) {
    const TEdAtom* laid = ring->FindAtomWithMark(kMarkIndex, atom->Mark(kMarkIndex));
    if (laid == nullptr) return;
    from.push_back(laid->Position());
    to.push_back(atom->Position());
  }
  const TEdBond* laidTypical = ring->FindTypicalBond();
  const float laidLength = laidTypical != nullptr ? laidTypical->GetLength() : 0.0f;
  const double length = typical->GetLength();
  const double scale = laidLength > 0.0f ? length / laidLength : 1.0;
  std::vector<TRPoint> laidMembers;
  for (TEdAtom* atom : members) {
    const TEdAtom* laid = ring->FindAtomWithMark(kMarkIndex, atom->Mark(kMarkIndex));
    if (laid == nullptr) return;
    laidMembers.push_back(laid->Position());
  }
  std::vector<TRPoint> others;
  for (const TEdAtom* atom : mol.Atoms())
    if (atom->Mark(kMarkFragment) != kLooseGroupMark) others.push_back(atom->Position());
  const TPlacement plain = FitPlacement(from, to, scale, false);
  const TPlacement mirrored = FitPlacement(from, to, scale, true);
  const TPlacement& best =
      CrowdedCount(mirrored, laidMembers, others, length) < CrowdedCount(plain, laidMembers, others, length) ? mirrored
                                                                                                             : plain;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const TRPoint at = best.Apply(laidMembers[i]);
    members[i]->X = at.X;
    members[i]->Y = at.Y;
  }
  for (TEdAtom* atom : members) {
    if (atom->Neighbours.Count() != 1) continue;
    const TEdAtom* partner = atom->Neighbours.NeighbourAt(0);
    std::vector<TRPoint> others;
    for (const TEdAtom* other : mol.Atoms())
      if (other != atom && other != partner) others.push_back(other->Position());
    std::vector<TRPoint> ends;
    for (int i = 0; i < partner->Neighbours.Count(); ++i)
      if (const TEdAtom* end = partner->Neighbours.NeighbourAt(i); end != atom) ends.push_back(end->Position());
    const TRPoint from = partner->Position();
    AddBondPoints(from, ends, std::hypot(atom->X - from.X, atom->Y - from.Y), others);
    const TRPoint at = ClearOfOthers(atom->Position(), from, others, length);
    atom->X = at.X;
    atom->Y = at.Y;
  }
}

/// A plain hydrogen of an expansion bound to one of its atoms is drawn in the label beside that atom: it
/// becomes one of the atom's hydrogens and hands it its charge ("H+" over "N" is the protonated amine). A
/// hydrogen that takes one of the node's own bonds stays an atom.
void FoldHydrogens(TCDXFragment& expansion, const std::vector<TCDXBond*>& nodeBonds) {
  std::set<std::int32_t> folded;
  for (const auto& node : expansion.Nodes) {
    if (node->Element != kHydrogenNumber || node->Isotope > 0 || node->IsConnectionPoint()) continue;
    if (std::any_of(nodeBonds.begin(), nodeBonds.end(), [&](const TCDXBond* bond) { return Touches(*bond, node->Id); }))
      continue;
    const auto own = [&](const auto& bond) { return Touches(*bond, node->Id); };
    if (std::count_if(expansion.Bonds.begin(), expansion.Bonds.end(), own) != 1) continue;
    const auto bond = std::find_if(expansion.Bonds.begin(), expansion.Bonds.end(), own);
    const std::int32_t partnerId = OtherEnd(**bond, node->Id);
    TCDXNode* partner = FindNode(expansion, partnerId);
    if (partner == nullptr || partner->IsConnectionPoint() || partner->Element == kHydrogenNumber ||
        folded.contains(partner->Id))
      continue;
    if (partner->Hydrogens) ++*partner->Hydrogens;
    partner->Charge += node->Charge;
    folded.insert(node->Id);
  }
  if (folded.empty()) return;
  std::erase_if(expansion.Bonds,
                [&](const auto& bond) { return folded.contains(bond->Begin) || folded.contains(bond->End); });
  std::erase_if(expansion.Nodes, [&](const auto& node) { return folded.contains(node->Id); });
}

/// The bond order a CDX bond counts for in a valence; aromatic and other orders count as one.
int ValenceOfOrder(std::uint16_t order) { return order == kOrderCDXDouble ? 2 : order == kOrderCDXTriple ? 3 : 1; }

/// A nickname completes the ends it leaves open, as a residue drawn at the end of a chain: an atom whose
/// stored hydrogen count and bonds leave its valence short lost a connection point that the file does not
/// store. A carbonyl carbon takes a hydroxyl there (the C-terminal carboxyl), any other atom hydrogens.
void CompleteOpenEnds(TCDXFragment& expansion, const std::vector<TCDXBond*>& nodeBonds) {
  std::int32_t lastId = 0;
  for (const auto& inner : expansion.Nodes) lastId = std::max(lastId, inner->Id);
  for (const auto& bond : expansion.Bonds) lastId = std::max(lastId, bond->Id);
  std::vector<std::unique_ptr<TCDXNode>> hydroxyls;
  const double length = MeanBondLength(expansion, true);
  for (const auto& atom : expansion.Nodes) {
    if (atom->IsConnectionPoint() || !atom->Hydrogens) continue;
    const TElement* element = atom->Element >= 0 ? ElementByNumber(ElementTable(), atom->Element) : CarbonElement();
    if (element == nullptr) continue;
    int used = *atom->Hydrogens;
    bool carbonyl = false;
    TRPoint away{};
    for (const auto& bond : expansion.Bonds) {
      if (!Touches(*bond, atom->Id)) continue;
      const TCDXNode* other = FindNode(expansion, OtherEnd(*bond, atom->Id));
      if (other == nullptr || other->IsConnectionPoint()) continue;
      away.X += atom->Position.X - other->Position.X;
      away.Y += atom->Position.Y - other->Position.Y;
      used += ValenceOfOrder(bond->Order);
      carbonyl = carbonyl || (bond->Order == kOrderCDXDouble && other->Element == kOxygenNumber);
    }
    for (const TCDXBond* bond : nodeBonds)
      if (Touches(*bond, atom->Id)) used += ValenceOfOrder(bond->Order);
    const int open = DefaultValence(element->TrimmedSymbol()) - used;
    if (open <= 0 || atom->Charge != 0) continue;
    const bool carbon = atom->Element < 0 || atom->Element == kCarbonNumber;
    if (!carbon || !carbonyl || open != 1) {
      *atom->Hydrogens += open;
      continue;
    }
    auto hydroxyl = std::make_unique<TCDXNode>();
    hydroxyl->Id = ++lastId;
    hydroxyl->Element = kOxygenNumber;
    hydroxyl->Hydrogens = 1;
    // Where its other bonds leave room, a bond's length away.
    const double reach = std::hypot(away.X, away.Y);
    const double scale = reach > 0.0 ? length / reach : 0.0;
    hydroxyl->Position = {static_cast<float>(atom->Position.X + away.X * scale),
                          static_cast<float>(atom->Position.Y + away.Y * scale)};
    hydroxyl->Placed = atom->Placed;
    auto bond = std::make_unique<TCDXBond>();
    bond->Id = ++lastId;
    bond->Begin = atom->Id;
    bond->End = hydroxyl->Id;
    hydroxyls.push_back(std::move(hydroxyl));
    expansion.Bonds.push_back(std::move(bond));
  }
  for (auto& hydroxyl : hydroxyls) expansion.Nodes.push_back(std::move(hydroxyl));
}

/// Whether two bonded atoms stay connected without their bond between them: the bond lies in a ring.
bool ConnectedWithoutBond(const std::map<std::int32_t, std::vector<std::int32_t>>& neighbours, std::int32_t from,
                          std::int32_t to) {
  std::set<std::int32_t> seen{from};
  std::vector<std::int32_t> front{from};
  for (std::size_t k = 0; k < front.size(); ++k) {
    const auto found = neighbours.find(front[k]);
    if (found == neighbours.end()) continue;
    for (const std::int32_t next : found->second) {
      if (front[k] == from && next == to) continue;
      if (next == to) return true;
      if (seen.insert(next).second) front.push_back(next);
    }
  }
  return false;
}

/// The most bonds and hydrogens an uncharged atom of the organic elements holds; 0 for elements whose
/// valence a nickname may well exceed (phosphorus, sulfur, the halogens beyond fluorine, the metals).
int MostValence(const TCDXNode& atom) {
  switch (atom.Element < 0 ? kCarbonNumber : atom.Element) {
    case kHydrogenNumber:
    case kFluorineNumber:
      return 1;
    case kOxygenNumber:
      return 2;
    case kNitrogenNumber:
    case kBoronNumber:
      return 3;
    case kCarbonNumber:
      return 4;
    default:
      return 0;
  }
}

/// Whether binding the node's bonds to the targets gives an uncharged atom of the expansion more bonds and
/// hydrogens than its element holds ("CH2O" bound through its oxygen, an ester link "OCO" whose oxygen takes
/// the carbonyl and both bonds, "TiO2" stored as Ti-O-O with the ligands' bonds on an oxygen). Coordination
/// bonds count for neither end, nor do bonds to metals, which bridging and donor atoms hold beyond their
/// valence; so is an atom beside a charged hydrogen, the proton that its label draws beside it.
bool OverfillsAnAtom(const TCDXFragment& fragment, const TCDXNode& node, const TCDXFragment& expansion,
                     const std::vector<TCDXBond*>& nodeBonds, const std::vector<std::int32_t>& targets,
                     const std::vector<bool>& donated) {
  const auto isMetal = [](const TCDXNode* atom) {
    return atom != nullptr && atom->Element >= 0 && IsMetalByNumber(atom->Element);
  };
  for (const auto& atom : expansion.Nodes) {
    const int most = MostValence(*atom);
    if (atom->IsConnectionPoint() || atom->Charge != 0 || most == 0) continue;
    int used = atom->Hydrogens.value_or(0);
    bool proton = false;
    for (const auto& bond : expansion.Bonds) {
      if (!Touches(*bond, atom->Id) || bond->Order == kOrderCDXDative) continue;
      const TCDXNode* other = FindNode(expansion, OtherEnd(*bond, atom->Id));
      if (other != nullptr && !other->IsConnectionPoint() && !isMetal(other)) used += ValenceOfOrder(bond->Order);
      proton = proton || (other != nullptr && other->Element == kHydrogenNumber && other->Charge != 0);
    }
    if (proton) continue;
    for (std::size_t i = 0; i < nodeBonds.size(); ++i)
      if (targets[i] == atom->Id && !donated[i] && nodeBonds[i]->Order != kOrderCDXDative &&
          !isMetal(FindNode(fragment, OtherEnd(*nodeBonds[i], node.Id))))
        used += ValenceOfOrder(nodeBonds[i]->Order);
    if (used > most) return true;
  }
  return false;
}

/// A cyclic ligand bound to a metal binds through its donor: where the expansion would take a metal's bond on
/// a saturated ring carbon (tetrahydrofuran through C2) beside an uncharged ring nitrogen, oxygen, phosphorus
/// or sulfur without hydrogens, the bond goes to that atom as a coordination bond from it, and the carbon
/// keeps its hydrogen. A carbon that carries no hydrogen (a carbonyl, an aryl) keeps the bond. Which bonds
/// became coordination bonds, by the node's bond.
std::vector<bool> BindLigandsThroughDonors(const TCDXFragment& fragment, const TCDXNode& node, TCDXFragment& expansion,
                                           const std::vector<TCDXBond*>& bonds, std::vector<std::int32_t>& targets) {
  std::vector<bool> donated(bonds.size(), false);
  const auto neighbours = InnerNeighbours(expansion);
  const auto isDonor = [](const TCDXNode& atom) {
    return (atom.Element == kNitrogenNumber || atom.Element == kOxygenNumber || atom.Element == kPhosphorusNumber ||
            atom.Element == kSulfurNumber) &&
           atom.Charge == 0 && atom.Hydrogens.value_or(1) == 0;
  };
  for (std::size_t i = 0; i < bonds.size(); ++i) {
    const TCDXNode* metal = FindNode(fragment, OtherEnd(*bonds[i], node.Id));
    TCDXNode* carbon = FindNode(expansion, targets[i]);
    if (metal == nullptr || !IsElementNode(*metal) || !IsMetalByNumber(metal->Element) || carbon == nullptr ||
        (carbon->Element >= 0 && carbon->Element != kCarbonNumber) || carbon->Hydrogens.value_or(0) < 1)
      continue;
    const auto found = neighbours.find(carbon->Id);
    if (found == neighbours.end()) continue;
    const TCDXNode* donor = nullptr;
    for (const std::int32_t id : found->second) {
      const TCDXNode* atom = FindNode(expansion, id);
      if (atom != nullptr && isDonor(*atom) && ConnectedWithoutBond(neighbours, carbon->Id, id)) donor = atom;
    }
    if (donor == nullptr) continue;
    if (carbon->Hydrogens) ++*carbon->Hydrogens;
    targets[i] = donor->Id;
    donated[i] = true;
  }
  return donated;
}

/// A neighbour of a stereocentre seen from it: its offset in the drawing, and its depth, the offset's length
/// toward the viewer for a wedge that starts at the centre, away from the viewer for a hashed wedge.
struct TDepthOffset {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

TDepthOffset DepthOffset(TRPoint centre, TRPoint neighbour, int depth) {
  const double x = neighbour.X - centre.X;
  const double y = neighbour.Y - centre.Y;
  return {x, y, depth * std::hypot(x, y)};
}

/// The turn that three or four neighbours make about their centre: the sign of the volume they span, +1 or
/// -1, 0 where the drawing leaves it flat.
int TurnOf(const std::vector<TDepthOffset>& around) {
  const auto minus = [](TDepthOffset a, TDepthOffset b) { return TDepthOffset{a.X - b.X, a.Y - b.Y, a.Z - b.Z}; };
  const auto volume = [](TDepthOffset a, TDepthOffset b, TDepthOffset c) {
    return a.X * (b.Y * c.Z - b.Z * c.Y) - a.Y * (b.X * c.Z - b.Z * c.X) + a.Z * (b.X * c.Y - b.Y * c.X);
  };
  double v = 0;
  double scale = 1;
  if (around.size() == 3) {
    v = volume(around[0], around[1], around[2]);
  } else if (around.size() == 4) {
    v = volume(minus(around[1], around[0]), minus(around[2], around[0]), minus(around[3], around[0]));
  } else {
    return 0;
  }
  for (const TDepthOffset& o : around) scale *= std::max(std::hypot(o.X, o.Y), 1e-9);
  const double flat = 1e-3 * scale;
  return v > flat ? 1 : v < -flat ? -1 : 0;
}

/// The depth that a CDX bond gives the neighbour of the atom from which its wedge starts: 1 for a wedge, -1
/// for a hashed wedge, 0 for any other bond or from its other end.
int CDXWedgeDepth(const TCDXBond& bond, std::int32_t from) {
  if (bond.Order != kOrderCDXSingle) return 0;
  const bool fromBegin = bond.Begin == from;
  switch (bond.Display) {
    case kDisplayWedgeBegin:
    case kDisplayHollowWedgeBegin:
      return fromBegin ? 1 : 0;
    case kDisplayWedgeEnd:
    case kDisplayHollowWedgeEnd:
      return fromBegin ? 0 : 1;
    case kDisplayWedgedHashBegin:
      return fromBegin ? -1 : 0;
    case kDisplayWedgedHashEnd:
      return fromBegin ? 0 : -1;
    default:
      return 0;
  }
}

/// The stereocentres of an expansion as its own drawing shows them: atoms from which a wedge starts whose
/// neighbours are all atoms of the expansion.
std::vector<TCDXDrawnCentre> DrawnCentresOf(const TCDXFragment& expansion) {
  std::vector<TCDXDrawnCentre> centres;
  for (const auto& atom : expansion.Nodes) {
    if (atom->IsConnectionPoint()) continue;
    std::vector<std::pair<std::int32_t, int>> neighbours;
    bool wedged = false;
    bool inner = true;
    for (const auto& bond : expansion.Bonds) {
      if (!Touches(*bond, atom->Id)) continue;
      const TCDXNode* other = FindNode(expansion, OtherEnd(*bond, atom->Id));
      inner = inner && other != nullptr && !other->IsConnectionPoint();
      const int depth = CDXWedgeDepth(*bond, atom->Id);
      wedged = wedged || depth != 0;
      neighbours.emplace_back(OtherEnd(*bond, atom->Id), depth);
    }
    if (!wedged || !inner) continue;
    std::sort(neighbours.begin(), neighbours.end());
    TCDXDrawnCentre centre{.Centre = atom->Id};
    std::vector<TDepthOffset> around;
    for (const auto& [id, depth] : neighbours) {
      centre.Neighbours.push_back(id);
      around.push_back(DepthOffset(atom->Position, FindNode(expansion, id)->Position, depth));
    }
    centre.Turn = TurnOf(around);
    if (centre.Turn != 0) centres.push_back(std::move(centre));
  }
  return centres;
}

/// Where the drawing placed an expansion as the mirror image of its own, or turned its side chain across
/// its centre, the wedges of a stereocentre now show the other configuration: they change over, wedge to
/// hashed wedge and back, so that the centre keeps the one its expansion shows.
void KeepDrawnConfigurations(const std::vector<TCDXDrawnCentre>& centres,
                             const std::map<std::int32_t, TEdAtom*>& atomOfNode) {
  const auto depthFrom = [](const TEdBond& bond, const TEdAtom* centre) {
    if (bond.Atom1 != centre || bond.Position >= kWedgeBand) return 0;
    return bond.Order == kOrderWedge ? 1 : bond.Order == kOrderHash ? -1 : 0;
  };
  for (const TCDXDrawnCentre& drawn : centres) {
    const auto found = atomOfNode.find(drawn.Centre);
    if (found == atomOfNode.end()) continue;
    TEdAtom* centre = found->second;
    std::vector<TDepthOffset> around;
    std::vector<TEdBond*> wedges;
    for (const std::int32_t id : drawn.Neighbours) {
      const auto neighbour = atomOfNode.find(id);
      TEdBond* bond = neighbour == atomOfNode.end() ? nullptr : FindBondBetween(centre, neighbour->second);
      if (bond == nullptr) break;
      const int depth = depthFrom(*bond, centre);
      if (depth != 0) wedges.push_back(bond);
      around.push_back(DepthOffset({centre->X, centre->Y}, {neighbour->second->X, neighbour->second->Y}, depth));
    }
    if (around.size() != drawn.Neighbours.size() || TurnOf(around) != -drawn.Turn) continue;
    for (TEdBond* bond : wedges) bond->SetOrder(bond->Order == kOrderWedge ? kOrderHash : kOrderWedge);
  }
}

/// Puts the expansion of a nickname or fragment node in its place: its atoms and inner bonds join the
/// fragment, and each bond of the node moves to the atom that the matching connection point binds (bonds
/// beyond the points to an atom that can take them). False, with nothing changed, when the expansion
/// has no atoms or the file gives no place for one of them: the node then keeps its label, as drawn.
bool ExpandNode(TCDXFragment& fragment, TCDXNode& node) {
  TCDXFragment& expansion = *node.Expansion;
  if (PointsPassTheCentre(expansion)) DropConnectionPoints(expansion);
  const std::vector<const TCDXNode*> points = ConnectionPoints(expansion);
  const std::vector<TCDXBond*> bonds = NodeBonds(fragment, node);
  if (points.size() == expansion.Nodes.size()) return false;
  // Atoms without a place would all stand at the page's corner, every bond of the node drawn to them.
  if (std::any_of(expansion.Nodes.begin(), expansion.Nodes.end(),
                  [](const auto& inner) { return !inner->IsConnectionPoint() && !inner->Placed; }))
    return false;
  std::vector<TCDXDrawnCentre> centres = DrawnCentresOf(expansion);
  const std::size_t looseGroups = fragment.LooseGroups.size();
  bool joined = false;
  if (points.empty()) {
    SeparateSaltParts(expansion, node.LabelText());
    joined = JoinFormulaParts(expansion, node.LabelText());
  }
  const std::int32_t centre = CommonPartner(expansion, points);
  // Points that bind different atoms are a chain through the group, a residue's backbone.
  const bool backbone = points.size() >= 2 && centre == 0;
  if (centre != 0 && node.Placed) {
    PutCentreAtNode(expansion, centre, node.Position);
    ClearTerminalAtoms(fragment, node, expansion);
  } else if (joined || !PlaceBetweenNeighbours(fragment, node, expansion, points, bonds,
                                               backbone ? BeyondThePoints::SideChain : BeyondThePoints::NearestAtom)) {
    TCDXLooseGroup loose{.At = node.Position};
    for (const auto& inner : expansion.Nodes)
      if (!inner->IsConnectionPoint()) loose.Atoms.push_back(inner->Id);
    for (const TCDXBond* bond : bonds) loose.Neighbours.push_back(OtherEnd(*bond, node.Id));
    fragment.LooseGroups.push_back(std::move(loose));
  } else {
    ClearTerminalAtoms(fragment, node, expansion);
  }
  // A formula without connection points is bound at its first atom, the one its label starts with.
  const auto firstAtom = [&] {
    return std::find_if(expansion.Nodes.begin(), expansion.Nodes.end(),
                        [](const auto& inner) { return !inner->IsConnectionPoint(); })
        ->get();
  };
  std::vector<std::int32_t> targets;
  // The side-chain ends that take bonds beyond the backbone, with the bond's partner.
  std::vector<std::pair<std::int32_t, TRPoint>> sideChains;
  for (std::size_t i = 0; i < bonds.size(); ++i) {
    const TCDXBond& bond = *bonds[i];
    std::int32_t target = i < points.size() ? PointPartner(expansion, *points[i]) : 0;
    if (points.empty()) target = firstAtom()->Id;
    const TCDXNode* other = FindNode(fragment, OtherEnd(bond, node.Id));
    if (target == 0) {
      const TRPoint toward = other != nullptr ? other->Position : node.Position;
      if (backbone) target = SideChainEnd(expansion, points, toward);
      if (target != 0 && other != nullptr && other->Placed) sideChains.emplace_back(target, other->Position);
      if (target == 0)
        target = AtomForExtraBond(expansion, toward, points.empty() ? 0 : PointPartner(expansion, *points.front()));
    }
    targets.push_back(target);
  }
  const std::vector<bool> donated = BindLigandsThroughDonors(fragment, node, expansion, bonds, targets);
  // A stored expansion that its own bonds overfill is broken: the label says what the drawing holds.
  if (OverfillsAnAtom(fragment, node, expansion, bonds, targets, donated)) {
    fragment.LooseGroups.resize(looseGroups);
    // Beside the metal that the label names first, the points were stored past the centre ("TiO2" stored
    // as Ti-O-O, its ligands bound to an oxygen): the expansion reads as a formula bound at the metal.
    if (points.empty() || MetalNamedFirst(expansion) == nullptr) return false;
    DropConnectionPoints(expansion);
    return ExpandNode(fragment, node);
  }
  if (node.Placed && fragment.LooseGroups.size() == looseGroups) {
    for (const auto& [end, partner] : sideChains)
      LaySideChainTowardPartner(fragment, node, expansion, points, end, partner);
    // A side chain without a partner is cleared of the drawing once every group stands in its place.
    if (backbone && sideChains.empty())
      if (std::optional<TCDXSideChain> chain = SideChainOf(expansion, points)) fragment.SideChains.push_back(*chain);
  }
  for (std::size_t i = 0; i < bonds.size(); ++i) {
    TCDXBond& bond = *bonds[i];
    const std::int32_t other = OtherEnd(bond, node.Id);
    (bond.Begin == node.Id ? bond.Begin : bond.End) = targets[i];
    if (!donated[i]) continue;
    bond.Order = kOrderCDXDative;
    bond.Display = kDisplaySolid;
    bond.Begin = targets[i];
    bond.End = other;
  }
  FoldHydrogens(expansion, bonds);
  // A point that no bond takes leaves its atom the hydrogen that the bond would have replaced; a nickname
  // completes its open ends as its own.
  for (std::size_t i = node.NodeType == cdx::kNodeNickname ? points.size() : bonds.size(); i < points.size(); ++i) {
    const std::int32_t partner = PointPartner(expansion, *points[i]);
    for (auto& inner : expansion.Nodes)
      if (inner->Id == partner && inner->Hydrogens) ++*inner->Hydrogens;
  }
  if (node.NodeType == cdx::kNodeNickname) CompleteOpenEnds(expansion, bonds);
  const auto isPoint = [&](std::int32_t id) {
    return std::any_of(points.begin(), points.end(), [id](const TCDXNode* p) { return p->Id == id; });
  };
  for (auto& bond : expansion.Bonds)
    if (!isPoint(bond->Begin) && !isPoint(bond->End)) fragment.Bonds.push_back(std::move(bond));
  std::move(expansion.LooseGroups.begin(), expansion.LooseGroups.end(), std::back_inserter(fragment.LooseGroups));
  std::move(centres.begin(), centres.end(), std::back_inserter(fragment.DrawnCentres));
  std::move(expansion.DrawnCentres.begin(), expansion.DrawnCentres.end(), std::back_inserter(fragment.DrawnCentres));
  std::move(expansion.SideChains.begin(), expansion.SideChains.end(), std::back_inserter(fragment.SideChains));
  // Without points the expansion may lie anywhere on the page; its first atom takes the node's place.
  const TRPoint shift =
      points.empty() ? TRPoint{node.Position.X - firstAtom()->Position.X, node.Position.Y - firstAtom()->Position.Y}
                     : TRPoint{0, 0};
  // The expansion's atoms are drawn as the label they stand for, where they have no label of their own.
  const TCDXStyleRun* style = node.Label && !node.Label->Runs.empty() ? &node.Label->Runs.front() : nullptr;
  for (auto& inner : expansion.Nodes) {
    if (inner->IsConnectionPoint()) continue;
    if (!inner->Label && !inner->LabelStyle && style != nullptr) inner->LabelStyle = *style;
    inner->Position.X += shift.X;
    inner->Position.Y += shift.Y;
    fragment.Nodes.push_back(std::move(inner));
  }
  node.Expansion.reset();
  return true;
}

std::int32_t AtLeastOne(double value) { return std::max(1, TrueRound(value)); }

/// The atoms a linker's text spells, left to right: each heavy atom with the hydrogens written after it
/// ("CH2O" gives C with two, then O), and a bracketed part as often as the number after it says ("(CH2)16"
/// gives sixteen carbons with two each). Empty for a text that is no such chain: charges, counts on heavy
/// atoms, a bracket without a number ("(CH2)n"), fewer than two heavy atoms, more than a chain may hold, or a
/// symbol the element table lacks.
std::vector<std::pair<const TElement*, int>> LinkerChain(std::string_view text) {
  constexpr std::size_t kMostLinkerAtoms = 100;
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto number = [&](std::size_t& i) {
    std::size_t count = 0;
    while (i < text.size() && IsDecDigit(text[i]) && count <= kMostLinkerAtoms)
      count = count * 10 + static_cast<std::size_t>(text[i++] - '0');
    return count;
  };
  std::vector<std::pair<const TElement*, int>> chain;
  // Where the bracket open now began in the chain; one level, as such labels are written.
  std::optional<std::size_t> bracket;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '(' && !bracket) {
      bracket = chain.size();
      ++i;
      continue;
    }
    if (text[i] == ')' && bracket) {
      ++i;
      const std::size_t times = number(i);
      if (times == 0 || chain.size() == *bracket) return {};
      const std::vector<std::pair<const TElement*, int>> unit(chain.begin() + static_cast<std::ptrdiff_t>(*bracket),
                                                              chain.end());
      if (chain.size() + unit.size() * (times - 1) > kMostLinkerAtoms) return {};
      for (std::size_t k = 1; k < times; ++k) chain.insert(chain.end(), unit.begin(), unit.end());
      bracket.reset();
      continue;
    }
    if (!upper(text[i])) return {};
    std::string symbol(1, text[i++]);
    if (i < text.size() && lower(text[i])) symbol += text[i++];
    if (symbol == "H") {
      const std::size_t count = number(i);
      if (chain.size() == bracket.value_or(0) || count > kMostLinkerAtoms) return {};
      chain.back().second += std::max(static_cast<int>(count), 1);
      continue;
    }
    const TElement* element = FindElement(symbol, true);
    if (element == nullptr || IsMetalByNumber(element->AtomicNumber)) return {};
    chain.emplace_back(element, 0);
  }
  return chain.size() >= 2 && !bracket ? chain : decltype(chain){};
}

/// The places of count atoms between two ends on count + 1 equal bonds of about the given length: on the line
/// between them where that is long enough, else on an arc that bulges to the side given (+1 or -1).
std::vector<TRPoint> ChainBetween(TRPoint from, TRPoint to, std::size_t count, double length, double side) {
  const double dx = to.X - from.X;
  const double dy = to.Y - from.Y;
  const double span = std::hypot(dx, dy);
  const auto steps = static_cast<double>(count + 1);
  std::vector<TRPoint> places;
  if (span <= 0.0 || length * steps <= span * 1.05) {
    for (std::size_t i = 1; i <= count; ++i)
      places.push_back({static_cast<float>(from.X + dx * static_cast<double>(i) / steps),
                        static_cast<float>(from.Y + dy * static_cast<double>(i) / steps)});
    return places;
  }
  // Each bond subtends 2 phi at the arc's centre; the bonds together span the chord between the ends.
  double low = 1e-6;
  double high = std::numbers::pi / steps;
  for (int i = 0; i < 60; ++i) {
    const double phi = (low + high) / 2.0;
    (length * std::sin(steps * phi) / std::sin(phi) > span ? low : high) = phi;
  }
  const double phi = (low + high) / 2.0;
  const double radius = length / (2.0 * std::sin(phi));
  const double ux = dx / span;
  const double uy = dy / span;
  const double nx = -uy * side;
  const double ny = ux * side;
  // The centre lies on the chord's perpendicular, on the far side from the bulge while the arc is less than
  // half a circle.
  const double offset = radius * std::cos(steps * phi);
  const double cx = (from.X + to.X) / 2.0 - nx * offset;
  const double cy = (from.Y + to.Y) / 2.0 - ny * offset;
  const double start = std::atan2(from.Y - cy, from.X - cx);
  const double turn = std::atan2(to.Y - cy, to.X - cx) - start;
  // The arc runs the way that passes the bulge side.
  const double way = std::sin(turn) * (ux * ny - uy * nx) >= 0.0 ? 1.0 : -1.0;
  for (std::size_t i = 1; i <= count; ++i) {
    const double angle = start - way * side * 2.0 * phi * static_cast<double>(i);
    places.push_back(
        {static_cast<float>(cx + radius * std::cos(angle)), static_cast<float>(cy + radius * std::sin(angle))});
  }
  return places;
}

/// The places of a linker's chain between its two neighbours, on the line between them or on an arc that
/// bulges to the side where the drawing leaves it more room.
std::vector<TRPoint> ChainAcross(const TCDXFragment& fragment, const TCDXNode& node,
                                 const std::array<const TCDXNode*, 2>& ends, std::size_t count, double length) {
  const TRPoint from = ends[0]->Position;
  const TRPoint to = ends[1]->Position;
  std::vector<TRPoint> others;
  for (const auto& other : fragment.Nodes)
    if (other->Placed && other.get() != &node && other.get() != ends[0] && other.get() != ends[1])
      others.push_back(other->Position);
  const auto room = [&](const std::vector<TRPoint>& places) {
    double nearest = std::numeric_limits<double>::max();
    for (const TRPoint& p : places)
      for (const TRPoint& o : others)
        nearest = std::min(nearest, static_cast<double>(std::hypot(p.X - o.X, p.Y - o.Y)));
    return nearest;
  };
  std::vector<TRPoint> places = ChainBetween(from, to, count, length, 1.0);
  if (std::vector<TRPoint> other = ChainBetween(from, to, count, length, -1.0); room(other) > room(places))
    places = std::move(other);
  return places;
}

/// A linker chain too long for the room between its neighbours ("(CH2)16" between a ring and its methyl),
/// stretched out as its writer would have drawn it: where the label is the only link between its two sides,
/// the smaller side moves along the text until the chain fits as a zigzag, whose places are given. False,
/// with nothing moved, where the chain fits on a shallow arc or the two sides are joined elsewhere.
bool StretchLinkerSide(TCDXFragment& fragment, const TCDXNode& node, const std::array<const TCDXNode*, 2>& ends,
                       std::size_t count, double length, std::vector<TRPoint>& places) {
  // Beyond a quarter turn each way an arc crowds the atoms on either side of the label.
  constexpr double kWidestArc = std::numbers::pi / 2.0;
  constexpr double kZigzagAngle = std::numbers::pi / 6.0;
  const TRPoint from = ends[0]->Position;
  const TRPoint to = ends[1]->Position;
  const double span = std::hypot(to.X - from.X, to.Y - from.Y);
  const auto steps = static_cast<double>(count + 1);
  if (span <= 0.0 || length <= 0.0 || length * steps <= span * kWidestArc) return false;
  const auto neighbours = InnerNeighbours(fragment);
  const auto side = [&](std::int32_t start) {
    std::set<std::int32_t> reached{start};
    std::vector<std::int32_t> open{start};
    while (!open.empty()) {
      const std::int32_t id = open.back();
      open.pop_back();
      const auto found = neighbours.find(id);
      if (found == neighbours.end()) continue;
      for (const std::int32_t next : found->second)
        if (next != node.Id && reached.insert(next).second) open.push_back(next);
    }
    return reached;
  };
  const std::set<std::int32_t> left = side(ends[0]->Id);
  if (left.contains(ends[1]->Id)) return false;
  const std::set<std::int32_t> right = side(ends[1]->Id);
  const double ux = (to.X - from.X) / span;
  const double uy = (to.Y - from.Y) / span;
  const double pitch = length * std::cos(kZigzagAngle);
  const double rise = length * std::sin(kZigzagAngle);
  // The zigzag's first atom rises to the side away from the most of the drawing's other atoms.
  double weight = 0.0;
  for (const auto& other : fragment.Nodes)
    if (other->Placed && other->Id != node.Id)
      weight += (other->Position.X - from.X) * -uy + (other->Position.Y - from.Y) * ux;
  const double nx = weight > 0.0 ? uy : -uy;
  const double ny = weight > 0.0 ? -ux : ux;
  // The far end of the zigzag from the near one; it lies on the rising line after an odd number of bonds.
  const auto far = [&](double sign) {
    const double odd = static_cast<double>((count + 1) % 2);
    return TRPoint{static_cast<float>(sign * (ux * pitch * steps + nx * rise * odd)),
                   static_cast<float>(sign * (uy * pitch * steps + ny * rise * odd))};
  };
  const bool moveRight = right.size() <= left.size();
  const TRPoint shift =
      moveRight
          ? TRPoint{static_cast<float>(from.X + far(1.0).X - to.X), static_cast<float>(from.Y + far(1.0).Y - to.Y)}
          : TRPoint{static_cast<float>(to.X + far(-1.0).X - from.X), static_cast<float>(to.Y + far(-1.0).Y - from.Y)};
  const std::set<std::int32_t>& moved = moveRight ? right : left;
  const auto moveBy = [&](TRPoint& p) { p = {p.X + shift.X, p.Y + shift.Y}; };
  for (const auto& other : fragment.Nodes) {
    if (!moved.contains(other->Id)) continue;
    moveBy(other->Position);
    // The label goes with its atom, and with it any prose that runs on from it.
    if (!other->Label) continue;
    moveBy(other->Label->Position);
    if (other->Label->Bounds) {
      TRRect& bounds = *other->Label->Bounds;
      bounds = {bounds.Left + shift.X, bounds.Top + shift.Y, bounds.Right + shift.X, bounds.Bottom + shift.Y};
    }
  }
  const TRPoint start = ends[0]->Position;
  places.clear();
  for (std::size_t i = 1; i <= count; ++i) {
    const double along = pitch * static_cast<double>(i);
    const double up = i % 2 == 1 ? rise : 0.0;
    places.push_back(
        {static_cast<float>(start.X + ux * along + nx * up), static_cast<float>(start.Y + uy * along + ny * up)});
  }
  return true;
}

/// A label with two bonds used as a linker ("CH2O" between two rings) stores no expansion that fits, or none:
/// its text, read left to right along its bonds, gives a chain whose first heavy atom takes the bond on the
/// left and whose last the bond on the right, laid on the line between them. Null where the text does not
/// decide: the neighbours do not lie one on each side of the label, or the chain with the hydrogens written
/// leaves an atom's valence short or overfilled ("OCO", whose carbon the text does not complete).
std::unique_ptr<TCDXFragment> LinkerExpansion(TCDXFragment& fragment, const TCDXNode& node, std::int32_t& nextId) {
  std::vector<TCDXBond*> bonds = NodeBonds(fragment, node);
  if (bonds.size() != 2 || !node.Placed) return nullptr;
  std::array<const TCDXNode*, 2> ends{FindNode(fragment, OtherEnd(*bonds[0], node.Id)),
                                      FindNode(fragment, OtherEnd(*bonds[1], node.Id))};
  if (ends[0] == nullptr || ends[1] == nullptr || !ends[0]->Placed || !ends[1]->Placed) return nullptr;
  if (ends[0]->Position.X > ends[1]->Position.X) {
    std::swap(ends[0], ends[1]);
    std::swap(bonds[0], bonds[1]);
  }
  // Each neighbour lies to its side of the label, nearer the line of the text than across it.
  for (int side = 0; side < 2; ++side) {
    const double dx = (ends[side]->Position.X - node.Position.X) * (side == 0 ? -1.0 : 1.0);
    const double dy = std::abs(ends[side]->Position.Y - node.Position.Y);
    if (dx <= 0.0 || dx < dy / 2.0) return nullptr;
  }
  const std::vector<std::pair<const TElement*, int>> chain = LinkerChain(node.LabelText());
  if (chain.empty()) return nullptr;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    int used = chain[i].second + (i > 0) + (i + 1 < chain.size());
    if (i == 0) used += ValenceOfOrder(bonds[0]->Order);
    if (i + 1 == chain.size()) used += ValenceOfOrder(bonds[1]->Order);
    if (used != DefaultValence(chain[i].first->TrimmedSymbol())) return nullptr;
  }
  auto expansion = std::make_unique<TCDXFragment>();
  const double length = MeanBondLength(fragment, false);
  std::vector<TRPoint> places;
  if (!StretchLinkerSide(fragment, node, ends, chain.size(), length, places)) {
    places = ChainAcross(fragment, node, ends, chain.size(), length);
  }
  const TRPoint from = ends[0]->Position;
  const TRPoint to = ends[1]->Position;
  const auto addNode = [&](std::int16_t type, TRPoint position) {
    auto inner = std::make_unique<TCDXNode>();
    inner->Id = nextId--;
    inner->NodeType = type;
    inner->Position = position;
    inner->Placed = true;
    expansion->Nodes.push_back(std::move(inner));
    return expansion->Nodes.back().get();
  };
  const auto addBond = [&](std::int32_t begin, std::int32_t end) {
    auto bond = std::make_unique<TCDXBond>();
    bond->Id = nextId--;
    bond->Begin = begin;
    bond->End = end;
    expansion->Bonds.push_back(std::move(bond));
  };
  std::int32_t previous = addNode(cdx::kNodeExternalPoint, from)->Id;
  const std::int32_t firstPoint = previous;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    TCDXNode* atom = addNode(cdx::kNodeElement, places[i]);
    atom->Element = chain[i].first->AtomicNumber;
    atom->Hydrogens = chain[i].second;
    addBond(previous, atom->Id);
    previous = atom->Id;
  }
  const std::int32_t lastPoint = addNode(cdx::kNodeExternalPoint, to)->Id;
  addBond(previous, lastPoint);
  // The points in the order of the node's bonds.
  expansion->ConnectionOrder = bonds[0] == NodeBonds(fragment, node).front() ? std::vector{firstPoint, lastPoint}
                                                                             : std::vector{lastPoint, firstPoint};
  return expansion;
}

/// A copy of an expansion whose atoms and bonds take new ids, the references between them following.
std::unique_ptr<TCDXFragment> CopyExpansion(const TCDXFragment& from, std::int32_t& nextId) {
  std::map<std::int32_t, std::int32_t> ids;
  const auto renamed = [&](std::int32_t id) {
    const auto [found, added] = ids.emplace(id, nextId);
    if (added) --nextId;
    return found->second;
  };
  const auto renamedAll = [&](const std::vector<std::int32_t>& list) {
    std::vector<std::int32_t> out;
    for (const std::int32_t id : list) out.push_back(id == 0 ? 0 : renamed(id));
    return out;
  };
  auto copy = std::make_unique<TCDXFragment>();
  for (const auto& node : from.Nodes) {
    auto inner = std::make_unique<TCDXNode>();
    inner->Id = renamed(node->Id);
    inner->Color = node->Color;
    inner->NodeType = node->NodeType;
    inner->Position = node->Position;
    inner->Placed = node->Placed;
    inner->Element = node->Element;
    inner->Charge = node->Charge;
    inner->Isotope = node->Isotope;
    inner->Hydrogens = node->Hydrogens;
    if (node->Label) inner->Label = std::make_unique<TCDXText>(*node->Label);
    inner->LabelStyle = node->LabelStyle;
    inner->GenericName = node->GenericName;
    if (node->Expansion) inner->Expansion = CopyExpansion(*node->Expansion, nextId);
    inner->BondOrdering = renamedAll(node->BondOrdering);
    inner->Bonded = node->Bonded;
    copy->Nodes.push_back(std::move(inner));
  }
  for (const auto& bond : from.Bonds) {
    auto inner = std::make_unique<TCDXBond>(*bond);
    inner->Id = renamed(bond->Id);
    inner->Begin = renamed(bond->Begin);
    inner->End = renamed(bond->End);
    copy->Bonds.push_back(std::move(inner));
  }
  copy->ConnectionOrder = renamedAll(from.ConnectionOrder);
  for (const TCDXLooseGroup& group : from.LooseGroups)
    copy->LooseGroups.push_back({renamedAll(group.Atoms), renamedAll(group.Neighbours), group.At});
  for (const TCDXDrawnCentre& centre : from.DrawnCentres)
    copy->DrawnCentres.push_back({renamed(centre.Centre), renamedAll(centre.Neighbours), centre.Turn});
  return copy;
}

/// CDX face bits of a run set in subscript and in superscript; both together mark a formula run.
constexpr std::uint16_t kFaceSubscript = 0x20;
constexpr std::uint16_t kFaceSuperscript = 0x40;

/// A lower-case letter of the label set in a subscript run of its own ("Z" with a subscript "r"): no element
/// symbol is written so, and the label is a variable.
bool HasSubscriptLetter(const TCDXText& label) {
  for (std::size_t i = 0; i < label.Runs.size(); ++i) {
    const TCDXStyleRun& run = label.Runs[i];
    if ((run.Face & (kFaceSubscript | kFaceSuperscript)) != kFaceSubscript) continue;
    const std::size_t end = i + 1 < label.Runs.size() ? label.Runs[i + 1].First : label.Chars.size();
    for (std::size_t c = run.First; c < std::min(end, label.Chars.size()); ++c)
      if (label.Chars[c] >= 'a' && label.Chars[c] <= 'z') return true;
  }
  return false;
}

/// Whether the writing program read the label letter by letter: a label of capitals only whose expansion
/// holds one atom for each letter, in order, each that letter's element, a variable or none ("SPPS" as
/// S-P-P-S, "BOC" as B-O-C, "TV" as tritium and vanadium).
bool SpelledLetterByLetter(const TCDXNode& node, const std::string& label) {
  if (!node.Expansion || label.size() < 2 ||
      !std::all_of(label.begin(), label.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return false;
  std::vector<const TCDXNode*> atoms;
  for (const auto& inner : node.Expansion->Nodes)
    if (!inner->IsConnectionPoint()) atoms.push_back(inner.get());
  if (atoms.size() != label.size()) return false;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    if (atoms[i]->NodeType == cdx::kNodeGenericNickname || atoms[i]->Element < 0) continue;
    const TElement* element = ElementByNumber(ElementTable(), atoms[i]->Element);
    const std::string_view symbol = element != nullptr ? element->TrimmedSymbol() : std::string_view{};
    // Tritium and deuterium are hydrogens of the table; their letters are their own.
    const bool hydrogenLetter = (label[i] == 'T' || label[i] == 'D') && atoms[i]->Element == kHydrogenNumber;
    if (symbol != std::string_view(&label[i], 1) && !hydrogenLetter) return false;
  }
  return true;
}

/// Whether an expansion holds a variable, an atom of no element, or a hydrogen isotope, which a label's
/// capital T or D spelled ("TV" as tritium and vanadium).
bool HasVariableLetter(const TCDXFragment& expansion) {
  return std::any_of(expansion.Nodes.begin(), expansion.Nodes.end(), [](const auto& atom) {
    return !atom->IsConnectionPoint() &&
           (atom->NodeType == cdx::kNodeGenericNickname || (atom->Element == kHydrogenNumber && atom->Isotope > 1) ||
            (atom->Element < 0 && atom->NodeType != cdx::kNodeElement));
  });
}

/// A residue's nickname (an expansion whose points bind a chain through it) takes two backbone bonds and at
/// most one to its side chain, none of them a coordination bond. Bound more often, or by coordination bonds,
/// the label stands for the centre of a complex.
bool IsCentreNotResidue(const TCDXFragment& fragment, const TCDXNode& node) {
  if (node.NodeType != cdx::kNodeNickname || !node.Expansion) return false;
  const std::vector<const TCDXNode*> points = ConnectionPoints(*node.Expansion);
  if (points.size() < 2 || CommonPartner(*node.Expansion, points) != 0) return false;
  const std::vector<TCDXBond*> bonds = NodeBonds(fragment, node);
  const bool coordinated = std::any_of(bonds.begin(), bonds.end(), [](const TCDXBond* bond) {
    return bond->Order == kOrderCDXDative || (bond->Order == kOrderCDXSingle && bond->Display == kDisplayDash);
  });
  return coordinated || bonds.size() > points.size() + 1;
}

/// The abbreviation that the table holds for a label written in other capitals ("BOC" for Boc); empty for none.
std::string AbbreviationIgnoringCase(const std::string& label) {
  const auto same = [&](std::string_view entry) {
    return entry.size() == label.size() && std::equal(entry.begin(), entry.end(), label.begin(), [](char a, char b) {
             return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
  };
  for (const TSubStrItem* item : LoadExpandTable())
    if (same(item->Joined)) return item->Joined;
  return {};
}

/// A single ion written with its charge ("Ni2+"): the element and the charge, or none. A writing program may
/// have read the count before the sign as atoms.
std::optional<std::pair<const TElement*, int>> SingleIon(const std::string& label) {
  std::size_t i = 0;
  if (i >= label.size() || label[i] < 'A' || label[i] > 'Z') return std::nullopt;
  std::size_t symbolEnd = 1;
  if (symbolEnd < label.size() && label[symbolEnd] >= 'a' && label[symbolEnd] <= 'z') ++symbolEnd;
  const TElement* element = FindElement(label.substr(0, symbolEnd), true);
  i = symbolEnd;
  int count = 0;
  while (i < label.size() && IsDecDigit(label[i]) && count < 10) count = count * 10 + (label[i++] - '0');
  if (element == nullptr || i + 1 != label.size() || (label[i] != '+' && label[i] != '-')) return std::nullopt;
  const int charge = std::max(count, 1) * (label[i] == '+' ? 1 : -1);
  return std::pair{element, charge};
}

/// Whether an atom is a metal as the element table has it; a label stands for one when the formula it spells
/// names a metal first ("TiCl3" bound to its ligands).
bool IsMetalAtom(const TEdAtom& atom) {
  if (atom.IsAttachmentElement() || atom.Element == nullptr) return false;
  if (!atom.Group && !atom.IsLabelElement()) return IsMetalByNumber(atom.AtomicNumber());
  const std::vector<std::string> heavy = FormulaHeavyAtoms(atom.LabelText);
  const TElement* first = heavy.empty() ? nullptr : FindElement(heavy.front(), true);
  return first != nullptr && IsMetalByNumber(first->AtomicNumber);
}

/// The coordination kind that shows a bond as it is drawn: a plain line, or a dashed one; none for a bond
/// of another order or one that carries stereo.
std::optional<std::uint8_t> CoordinationKindAsDrawn(const TEdBond& bond) {
  if (bond.Kind != kKindNone || !bond.CustomShape.empty()) return std::nullopt;
  if (bond.Order == kOrderSingle) return kKindPlainLine;
  if (bond.Order == kOrderHash && bond.Position == kHashDashed) return kKindDashedLine;
  return std::nullopt;
}

/// A drawing joins a ligand to a metal with the same line as any other bond. Where those lines would give an
/// uncharged atom a valence its element does not allow (a nitrogen with four bonds, an oxygen with three),
/// as few of its lines to metals as bring it to an allowed valence are coordination bonds from it, each
/// still drawn as the line it was. An atom that no count of them brings there keeps its lines. True when a
/// line became a coordination bond.
bool ReadLinesToMetalsAsCoordination(const std::vector<std::pair<TEdAtom*, const TCDXNode*>>& atoms) {
  bool changed = false;
  for (const auto& [atom, node] : atoms) {
    // An element node's charge and hydrogens are the file's (the valence rule may have derived a charge for
    // the overfilled atom by now); a label's, what it shows.
    const bool element = IsElementNode(*node);
    if (atom->Group || atom->Element == nullptr || atom->IsLabelElement() || atom->IsAttachmentElement() ||
        (element ? node->Charge : atom->Charge) != 0 || IsMetalByNumber(atom->AtomicNumber()))
      continue;
    std::vector<TEdBond*> lines;
    for (int i = 0; i < atom->Neighbours.Count(); ++i) {
      TEdBond* bond = atom->Neighbours.BondAt(i);
      if (bond != nullptr && CoordinationKindAsDrawn(*bond) && IsMetalAtom(*bond->OtherAtom(atom)))
        lines.push_back(bond);
    }
    const std::string_view symbol = atom->Element->TrimmedSymbol();
    const int hydrogens = element && node->Hydrogens ? *node->Hydrogens : std::max<int>(atom->Hydrogens, 0);
    const int valence = atom->GetBondValence(false, false) + hydrogens;
    if (lines.empty() || IsValenceAllowed(symbol, valence)) continue;
    for (std::size_t count = 1; count <= lines.size(); ++count) {
      if (!IsValenceAllowed(symbol, valence - static_cast<int>(count))) continue;
      for (std::size_t i = 0; i < count; ++i) {
        TEdBond& bond = *lines[i];
        bond.SetKind(*CoordinationKindAsDrawn(bond));
        bond.Position = kPlaceAuto;
        // The coordination bond runs from its donor.
        if (bond.Atom1 != atom) bond.Reverse();
      }
      changed = true;
      break;
    }
  }
  return changed;
}

}  // namespace

void TCDXProcessor::ReadLabelsForWhatTheyAre(TCDXFragment& fragment) {
  for (const auto& node : fragment.Nodes) {
    if (!node->Label || IsElementNode(*node)) continue;
    const std::string label = node->LabelText();
    const bool apart = !node->Bonded;
    if (apart && !label.empty() && std::none_of(label.begin(), label.end(), IsLetter)) {
      // Punctuation or a number that stands apart from every bond ("," after a structure, "+" between two) is
      // text of the scheme, whatever node the writing program stored it as.
      node->IsText = true;
      node->Expansion.reset();
    } else if (apart && label.size() > 2 && (label.front() == '(' || label.front() == '[') &&
               (label.back() == ')' || label.back() == ']')) {
      // A number in brackets beside a drawing ("(B27)", a residue's place in its chain) is text.
      node->IsText = true;
      node->Expansion.reset();
    } else if (const auto ion = SingleIon(label); ion && apart) {
      node->Expansion.reset();
      node->NodeType = cdx::kNodeElement;
      node->Element = ion->first->AtomicNumber;
      node->Charge = ion->second;
      node->Hydrogens = 0;
    } else if (IsCentreNotResidue(fragment, *node)) {
      // "Met" at the centre of a complex is a metal, not methionine.
      node->Expansion.reset();
      node->NodeType = cdx::kNodeGenericNickname;
    } else if (HasSubscriptLetter(*node->Label)) {
      node->Expansion.reset();
      node->NodeType = cdx::kNodeGenericNickname;
    } else if (SpelledLetterByLetter(*node, label)) {
      // A formula of one-letter symbols bound in the drawing ("VO", "CO") is chemistry as stored.
      const std::string entry = AbbreviationIgnoringCase(label);
      const bool chemistry = !apart && !HasVariableLetter(*node->Expansion);
      if (chemistry && entry.empty()) continue;
      node->Expansion.reset();
      if (!entry.empty()) {
        // The abbreviation in the table's own letters is what the label reads as.
        node->Label->Chars = entry;
        node->NodeType = cdx::kNodeUnspecified;
      } else if (apart && label.size() > 2) {
        node->IsText = true;
      } else {
        node->NodeType = cdx::kNodeGenericNickname;
      }
    }
  }
}

TCDXRepeat TCDXProcessor::ReadBracketedGroup() {
  TCDXRepeat repeat;
  const int loopDepth = depth_;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kBracketUsage:
        repeat.Usage = stream_->ReadSmallInt();
        break;
      case cdx::kBracketedObjects:
        repeat.Objects = ReadIds(item);
        break;
      case cdx::kRepeatCount:
        if (item.Length == sizeof(double)) repeat.Count = stream_->ReadDouble();
        break;
      case cdx::kRepeatLabel: {
        TCDXText label;
        ReadTextChars(item, label);
        repeat.Label = std::move(label.Chars);
        break;
      }
      case cdx::kCrossingBond: {
        std::pair<std::int32_t, std::int32_t> crossing{0, 0};
        const int crossingDepth = depth_;
        TItem inner;
        while (ReadNext(inner)) {
          if (inner.Tag == cdx::kCrossingBondId && inner.Length == 4) crossing.first = stream_->ReadLong();
          if (inner.Tag == cdx::kCrossingInnerAtom && inner.Length == 4) crossing.second = stream_->ReadLong();
          SkipObject(inner);
          if (FinishItem(inner, crossingDepth)) break;
        }
        repeat.Crossings.push_back(crossing);
        break;
      }
      case cdx::kBracketAttachment:
        // Its crossing bonds are read by this loop.
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  return repeat;
}

namespace {

/// A copy of the node under another id, without the expansion that it has given way to by now.
std::unique_ptr<TCDXNode> CopyNode(const TCDXNode& node, std::int32_t id) {
  auto copy = std::make_unique<TCDXNode>();
  copy->Id = id;
  copy->Color = node.Color;
  copy->NodeType = node.NodeType;
  copy->Position = node.Position;
  copy->Placed = node.Placed;
  copy->Element = node.Element;
  copy->Charge = node.Charge;
  copy->Isotope = node.Isotope;
  copy->Hydrogens = node.Hydrogens;
  if (node.Label) copy->Label = std::make_unique<TCDXText>(*node.Label);
  copy->LabelStyle = node.LabelStyle;
  copy->GenericName = node.GenericName;
  copy->Bonded = node.Bonded;
  return copy;
}

/// How many times a bracket repeats what it holds: a multiple group its count, a repeating unit the number
/// its label gives ("(CH2)3"); 0 where it says no number (a unit repeated n times).
int RepeatsOf(const TCDXRepeat& repeat) {
  constexpr int kMostRepeats = 100;
  int count = 0;
  if (repeat.Usage == cdx::kBracketMultipleGroup && repeat.Count) {
    count = static_cast<int>(std::lround(*repeat.Count));
  } else if (repeat.Usage == cdx::kBracketRepeatUnit && !repeat.Label.empty() &&
             std::all_of(repeat.Label.begin(), repeat.Label.end(), [](char c) { return IsDecDigit(c); }) &&
             repeat.Label.size() <= 3) {
    count = std::stoi(repeat.Label);
  }
  return count >= 2 && count <= kMostRepeats ? count : 0;
}

}  // namespace

void TCDXProcessor::ApplyRepeats(TCDXFragment& fragment) {
  for (const TCDXRepeat& repeat : repeats_) {
    const int count = RepeatsOf(repeat);
    std::set<std::int32_t> inside;
    for (const std::int32_t id : repeat.Objects)
      if (FindNode(fragment, id) != nullptr) inside.insert(id);
    if (count == 0 || inside.empty()) continue;
    // The bonds that cross the brackets, each with its atom inside and the one outside.
    struct TCrossing {
      TCDXBond* Bond;
      std::int32_t Inner;
      std::int32_t Outer;
    };
    std::vector<TCrossing> crossings;
    for (const auto& [bondId, inner] : repeat.Crossings) {
      const auto bond = std::find_if(
          fragment.Bonds.begin(), fragment.Bonds.end(),
          [&, bondId = bondId, inner = inner](const auto& b) { return b->Id == bondId && Touches(*b, inner); });
      if (bond != fragment.Bonds.end() && inside.contains(inner) && !inside.contains(OtherEnd(**bond, inner)))
        crossings.push_back({bond->get(), inner, OtherEnd(**bond, inner)});
    }
    // Only a whole group is repeated: one that no bond leaves but those crossing its brackets.
    const bool whole = std::all_of(fragment.Bonds.begin(), fragment.Bonds.end(), [&](const auto& bond) {
      if (inside.contains(bond->Begin) == inside.contains(bond->End)) return true;
      return std::any_of(crossings.begin(), crossings.end(),
                         [&](const TCrossing& crossing) { return crossing.Bond == bond.get(); });
    });
    if (!whole) continue;
    const std::int64_t added = static_cast<std::int64_t>(inside.size()) * (count - 1);
    if (added > copiesLeft_) continue;
    copiesLeft_ -= added;
    const bool unit = repeat.Usage == cdx::kBracketRepeatUnit;
    // A unit repeats in a chain between the two bonds that cross its brackets.
    if (unit && crossings.size() != 2) continue;
    std::vector<const TCDXBond*> innerBonds;
    for (const auto& bond : fragment.Bonds)
      if (inside.contains(bond->Begin) && inside.contains(bond->End)) innerBonds.push_back(bond.get());
    const TCDXNode* pivot = crossings.empty() ? nullptr : FindNode(fragment, crossings.front().Outer);
    TRPoint step{};
    if (unit) {
      const TCDXNode* head = FindNode(fragment, crossings[0].Inner);
      const TCDXNode* tail = FindNode(fragment, crossings[1].Outer);
      step = {tail->Position.X - head->Position.X, tail->Position.Y - head->Position.Y};
    }
    std::vector<std::unique_ptr<TCDXNode>> nodes;
    std::vector<std::unique_ptr<TCDXBond>> bonds;
    std::int32_t previousTail = crossings.empty() ? 0 : crossings.back().Inner;
    const double length = MeanBondLength(fragment, false);
    // Where the atoms already stand, copies included as they are placed.
    std::vector<TRPoint> taken;
    for (const auto& node : fragment.Nodes)
      if (node->Placed) taken.push_back(node->Position);
    const auto turned = [&](TRPoint at, double angle) {
      const double x = at.X - pivot->Position.X;
      const double y = at.Y - pivot->Position.Y;
      return TRPoint{static_cast<float>(pivot->Position.X + x * std::cos(angle) - y * std::sin(angle)),
                     static_cast<float>(pivot->Position.Y + x * std::sin(angle) + y * std::cos(angle))};
    };
    // Copies of a group on one atom stand round it, each turned to where it lays fewest atoms on others.
    const auto clearestTurn = [&] {
      double best = 0.0;
      int fewest = std::numeric_limits<int>::max();
      for (int turn = 1; turn < kTurnSteps; ++turn) {
        const double angle = 2.0 * std::numbers::pi * turn / kTurnSteps;
        int crowded = 0;
        for (const std::int32_t id : inside) {
          const TRPoint at = turned(FindNode(fragment, id)->Position, angle);
          for (const TRPoint& other : taken)
            if (std::hypot(at.X - other.X, at.Y - other.Y) < length) ++crowded;
        }
        if (crowded < fewest) {
          fewest = crowded;
          best = angle;
        }
      }
      return best;
    };
    for (int k = 1; k < count; ++k) {
      std::map<std::int32_t, std::int32_t> ids;
      for (const std::int32_t id : inside) ids[id] = nextCopyId_--;
      const double angle = !unit && pivot != nullptr && length > 0.0 ? clearestTurn() : 0.0;
      for (const std::int32_t id : inside) {
        auto copy = CopyNode(*FindNode(fragment, id), ids[id]);
        TRPoint& at = copy->Position;
        if (unit) {
          at = {at.X + step.X * static_cast<float>(k), at.Y + step.Y * static_cast<float>(k)};
        } else if (pivot != nullptr) {
          at = turned(at, angle);
        }
        taken.push_back(at);
        nodes.push_back(std::move(copy));
      }
      const auto copyBond = [&](const TCDXBond& from, std::int32_t begin, std::int32_t end) {
        auto bond = std::make_unique<TCDXBond>(from);
        bond->Id = nextCopyId_--;
        bond->Begin = begin;
        bond->End = end;
        bonds.push_back(std::move(bond));
      };
      for (const TCDXBond* bond : innerBonds) copyBond(*bond, ids[bond->Begin], ids[bond->End]);
      if (unit) {
        // The copy hangs between the unit before it and the tail's neighbour.
        copyBond(*crossings[0].Bond, previousTail, ids[crossings[0].Inner]);
        previousTail = ids[crossings[1].Inner];
        continue;
      }
      for (const TCrossing& crossing : crossings) {
        const bool innerFirst = crossing.Bond->Begin == crossing.Inner;
        copyBond(*crossing.Bond, innerFirst ? ids[crossing.Inner] : crossing.Outer,
                 innerFirst ? crossing.Outer : ids[crossing.Inner]);
      }
    }
    if (unit) {
      // The tail's bond leaves from the last copy, and what hangs beyond it moves on past the copies.
      TCDXBond& tail = *crossings[1].Bond;
      (tail.Begin == crossings[1].Inner ? tail.Begin : tail.End) = previousTail;
      std::set<std::int32_t> beyond{crossings[1].Outer};
      std::vector<std::int32_t> front{crossings[1].Outer};
      for (std::size_t i = 0; i < front.size(); ++i) {
        for (const auto& bond : fragment.Bonds) {
          if (bond.get() == &tail || !Touches(*bond, front[i])) continue;
          const std::int32_t next = OtherEnd(*bond, front[i]);
          if (!inside.contains(next) && beyond.insert(next).second) front.push_back(next);
        }
      }
      // A ring through the unit would tear; it keeps its place.
      if (!beyond.contains(crossings[0].Outer)) {
        for (const auto& node : fragment.Nodes) {
          if (!beyond.contains(node->Id)) continue;
          node->Position.X += step.X * static_cast<float>(count - 1);
          node->Position.Y += step.Y * static_cast<float>(count - 1);
        }
      }
    }
    std::move(nodes.begin(), nodes.end(), std::back_inserter(fragment.Nodes));
    std::move(bonds.begin(), bonds.end(), std::back_inserter(fragment.Bonds));
  }
}

void TCDXProcessor::RememberNickname(const TCDXNode& node) {
  if (node.NodeType != cdx::kNodeNickname || !node.Expansion || IsMisreadAbbreviation(node)) return;
  const std::string label = node.LabelText();
  if (label.empty() || nicknames_.contains(label)) return;
  nicknames_.emplace(label, TCDXNicknameExpansion{CopyExpansion(*node.Expansion, nextCopyId_), node.Position});
}

void TCDXProcessor::ExpandBareCopies(TCDXFragment& fragment) {
  for (const auto& node : fragment.Nodes) {
    if (node->Expansion || IsElementNode(*node) || IsGenericNode(*node) || !node->Label) continue;
    if (node->NodeType != cdx::kNodeNickname && node->NodeType != cdx::kNodeUnspecified) continue;
    const auto found = nicknames_.find(node->LabelText());
    if (found == nicknames_.end()) continue;
    // Past the budget the copies stay their labels.
    const auto size = static_cast<std::int64_t>(found->second.Expansion->Nodes.size());
    if (size > copiesLeft_) continue;
    copiesLeft_ -= size;
    node->Expansion = CopyExpansion(*found->second.Expansion, nextCopyId_);
    // The copy stands to its node as the stored expansion stood to the node that stored it.
    const TRPoint shift{node->Position.X - found->second.At.X, node->Position.Y - found->second.At.Y};
    for (auto& inner : node->Expansion->Nodes) {
      inner->Position.X += shift.X;
      inner->Position.Y += shift.Y;
    }
  }
}

// --- Bond mapping -------------------------------------------------------------------------------------------------

std::uint8_t TCDXBond::LineKind() const {
  switch (Order) {
    case kOrderCDXSingle:
      switch (Display) {
        case kDisplayDash:
        case kDisplayHash:
        case kDisplayWedgedHashBegin:
        case kDisplayWedgedHashEnd:
        case kDisplayDot:
        case kDisplayDashDot:
          return kOrderHash;
        case kDisplayBold:
        case kDisplayWedgeBegin:
        case kDisplayWedgeEnd:
        case kDisplayHollowWedgeBegin:
        case kDisplayHollowWedgeEnd:
          return kOrderWedge;
        case kDisplayWavy:
        case kDisplayWavyWedgeBegin:
        case kDisplayWavyWedgeEnd:
          return kOrderWavy;
        default:
          return kOrderSingle;
      }
    case kOrderCDXDouble:
      return kOrderDouble;
    case kOrderCDXTriple:
      return kOrderTriple;
    case kOrderCDXDative:
      return kOrderCoordinating;
    default:
      return kOrderSingle;
  }
}

void TCDXBond::ApplyTo(TEdBond& bond) const {
  bond.SetOrder(LineKind());
  if (Order == kOrderCDXSingle) {
    if (Display == kDisplayDash || Display == kDisplayDot || Display == kDisplayDashDot) bond.Position = kHashDashed;
    if (Display == kDisplayHash || Display == kDisplayBold) bond.Position = kWedgeBand;
    if (Display == kDisplayWedgedHashEnd || Display == kDisplayWedgeEnd || Display == kDisplayHollowWedgeEnd)
      bond.Reverse();
    if (Display == kDisplayHollowWedgeBegin || Display == kDisplayHollowWedgeEnd) bond.Kind = kKindHollowWedge;
  }
  if (Order == kOrderCDXDouble && Display == kDisplayWavy) bond.SetKind(kKindCrossedDouble);
  if (Order == kOrderCDXSingleOrDouble) bond.SetCustomShape("S/D");
  if (Order == kOrderCDXQuadruple) bond.SetKind(kKindQuadruple);
  // An order of one and a half is an aromatic bond however it is drawn; only both lines dashed has a kind
  // of its own.
  if (Order == kOrderCDXAromatic) bond.SetKind(Display == kDisplayDash ? kKindAromaticBothDashed : kKindAromatic);
  // Single or aromatic and double or aromatic are the aromatic query, as the molfile's query types 6 and 7 read.
  if (Order == kOrderCDXSingleOrAromatic || Order == kOrderCDXDoubleOrAromatic) bond.SetCustomShape("Ar");
  if (Order == kOrderCDXAny) bond.SetCustomShape("Any");
  if (Topology == kTopologyRing) bond.SetCustomShape(kRingShape);
  if (Topology == kTopologyChain) bond.SetCustomShape(kChainShape);
  bond.UpdateWidth();
}

void TCDXBond::ApplyDefaults(const TCDXProcessor& processor) {
  if (!LineWidth) LineWidth = processor.lineWidth_;
  if (!BondSpacing) BondSpacing = processor.bondSpacing_;
  if (!BoldWidth) BoldWidth = processor.boldWidth_;
  if (!HashSpacing) HashSpacing = processor.hashSpacing_;
}

TCDXBondValues BondToCDX(const TEdBond& bond) {
  TCDXBondValues v;
  switch (bond.Order) {
    case kOrderDouble:
      v.Order = kOrderCDXDouble;
      break;
    case kOrderTriple:
      v.Order = kOrderCDXTriple;
      break;
    case kOrderWedge:
      v.Display = bond.Position == kWedgeBand ? kDisplayBold : kDisplayWedgeBegin;
      break;
    case kOrderHash:
      v.Display = bond.Position == kWedgeBand    ? kDisplayHash
                  : bond.Position == kHashDashed ? kDisplayDash
                                                 : kDisplayWedgedHashBegin;
      break;
    case kOrderCoordinating:
      v.Order = kOrderCDXDative;
      break;
    case kOrderWavy:
      v.Display = kDisplayWavy;
      break;
    default:
      break;
  }
  switch (bond.Kind) {
    case kKindAromatic:
      v.Order = kOrderCDXAromatic;
      v.Display = kDisplaySolid;
      v.Display2 = kDisplayDash;
      break;
    case kKindAromaticBothDashed:
      v.Order = kOrderCDXAromatic;
      v.Display = kDisplayDash;
      v.Display2 = kDisplaySolid;
      break;
    case kKindQuadruple:
      v.Order = kOrderCDXQuadruple;
      break;
    case kKindHollowWedge:
      if (bond.Position < kWedgeBand) v.Display = kDisplayHollowWedgeBegin;
      break;
    case kKindCrossedDouble:
      v.Display = kDisplayWavy;
      break;
    default:
      break;
  }
  // A custom shape counts only on a bond without special kind.
  switch (bond.GetCustomShapeKind(true)) {
    case kShapeAny:
      v.Order = kOrderCDXAny;
      break;
    case kShapeAromatic:
      // The aromatic query, as the molfile writes it too; the plain aromatic order would read back as a bond.
      v.Order = kOrderCDXSingleOrAromatic;
      break;
    case kShapeSingleOrDouble:
      v.Order = kOrderCDXSingleOrDouble;
      break;
    case kShapeRing:
      v.Topology = kTopologyRing;
      break;
    case kShapeChain:
      v.Topology = kTopologyChain;
      break;
    case kShapeSixth:
      v.Order = kOrderCDXDouble;
      break;
    default:
      break;
  }
  return v;
}

// --- Reading ------------------------------------------------------------------------------------------------------

std::unique_ptr<TCDXNode> TCDXProcessor::ReadNode(std::int32_t id) {
  auto node = std::make_unique<TCDXNode>();
  node->Id = id;
  const int loopDepth = depth_;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kPosition:
        node->Position = ReadPoint();
        node->Placed = true;
        break;
      case cdx::kForeColor:
        node->Color = stream_->ReadWord();
        break;
      case cdx::kNodeType:
        node->NodeType = stream_->ReadSmallInt();
        break;
      case cdx::kElement:
        node->Element = stream_->ReadSmallInt();
        break;
      case cdx::kIsotope:
        node->Isotope = stream_->ReadSmallInt();
        break;
      case cdx::kCharge: {
        const std::int32_t value = ReadSized(item);
        // Four bytes hold either the whole charge or, for large values, the charge in units of 2^-24.
        node->Charge = item.Length == 4 && std::abs(value) >= kWideChargeUnit ? value / kWideChargeUnit : value;
        break;
      }
      case cdx::kHydrogenCount:
        node->Hydrogens = ReadSized(item);
        break;
      case cdx::kBondOrdering:
        node->BondOrdering = ReadIds(item);
        break;
      case cdx::kGenericNickname: {
        TCDXText name;
        ReadTextChars(item, name);
        node->GenericName = std::move(name.Chars);
        break;
      }
      case cdx::kText:
        if (!node->Label) {
          node->Label = ReadText();
          PrimesOfSymbolRuns(*node->Label, depth_);
          break;
        }
        SkipObject(item);
        break;
      case cdx::kFragment:
        if (!node->Expansion) {
          node->Expansion = std::make_unique<TCDXFragment>(ReadFragmentItems());
          break;
        }
        SkipObject(item);
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  return node;
}

void TCDXProcessor::PrimesOfSymbolRuns(TCDXText& label, int depth) const {
  // The "Symbol" code page puts the prime and the double prime where code page 1252 has the cent sign and
  // the superscript two; a label is drawn in one font and takes the prime as labels write it, "R'".
  constexpr char kSymbolPrime = '\xA2';
  constexpr char kSymbolDoublePrime = '\xB2';
  std::string chars;
  for (std::size_t i = 0; i < label.Runs.size(); ++i) {
    const std::size_t first = std::min<std::size_t>(label.Runs[i].First, label.Chars.size());
    const std::size_t end = i + 1 < label.Runs.size()
                                ? std::clamp<std::size_t>(label.Runs[i + 1].First, first, label.Chars.size())
                                : label.Chars.size();
    if (i == 0) chars = label.Chars.substr(0, first);
    const bool symbol = FontNameFromID(depth, label.Runs[i].Font) == "Symbol";
    for (std::size_t c = first; c < end; ++c) {
      const char ch = label.Chars[c];
      if (symbol && ch == kSymbolPrime) {
        chars += '\'';
      } else if (symbol && ch == kSymbolDoublePrime) {
        chars += "''";
      } else {
        chars += ch;
      }
    }
  }
  if (label.Runs.empty() || chars == label.Chars) return;
  // Runs after a double prime start one character later for each one before them.
  std::size_t grown = 0;
  for (std::size_t i = 0; i < label.Runs.size(); ++i) {
    const std::size_t first = label.Runs[i].First;
    label.Runs[i].First = static_cast<std::uint16_t>(first + grown);
    const std::size_t end = i + 1 < label.Runs.size() ? label.Runs[i + 1].First : label.Chars.size();
    if (FontNameFromID(depth, label.Runs[i].Font) != "Symbol") continue;
    for (std::size_t c = first; c < std::min(end, label.Chars.size()); ++c)
      if (label.Chars[c] == kSymbolDoublePrime) ++grown;
  }
  label.Chars = std::move(chars);
}

std::unique_ptr<TCDXBond> TCDXProcessor::ReadBond(std::int32_t id) {
  auto bond = std::make_unique<TCDXBond>();
  bond->Id = id;
  const int loopDepth = depth_;
  TItem item;
  while (ReadNext(item)) {
    switch (item.Tag) {
      case cdx::kBondOrder:
        bond->Order = stream_->ReadWord();
        break;
      case cdx::kBondDisplay:
        bond->Display = stream_->ReadWord();
        break;
      case cdx::kBondDisplay2:
        bond->Display2 = stream_->ReadWord();
        break;
      case cdx::kBondBegin:
        bond->Begin = stream_->ReadLong();
        break;
      case cdx::kBondEnd:
        bond->End = stream_->ReadLong();
        break;
      case cdx::kBondTopology:
        bond->Topology = stream_->ReadShortInt();
        break;
      case cdx::kForeColor:
        bond->Color = stream_->ReadWord();
        break;
      case cdx::kBondSpacing:
        bond->BondSpacing = stream_->ReadSmallInt();
        break;
      case cdx::kBoldWidth:
        bond->BoldWidth = TrueRound(ReadCoord());
        break;
      case cdx::kLineWidth:
        bond->LineWidth = ReadCoord();
        break;
      case cdx::kHashSpacing:
        bond->HashSpacing = TrueRound(ReadCoord());
        break;
      default:
        SkipObject(item);
        break;
    }
    if (FinishItem(item, loopDepth)) break;
  }
  bond->ApplyDefaults(*this);
  return bond;
}

TCDXFragment TCDXProcessor::ReadFragmentItems() {
  const int depth = depth_;
  TCDXFragment fragment;
  TItem item;
  while (ReadNext(item)) {
    if (item.Tag == cdx::kNode) {
      fragment.Nodes.push_back(ReadNode(item.Id));
    } else if (item.Tag == cdx::kBond) {
      fragment.Bonds.push_back(ReadBond(item.Id));
    } else if (item.Tag == cdx::kConnectionOrder) {
      fragment.ConnectionOrder = ReadIds(item);
    } else if (item.Tag == cdx::kFragment) {
      // A fragment held directly by another is more of its structure.
      TCDXFragment inner = ReadFragmentItems();
      std::move(inner.Nodes.begin(), inner.Nodes.end(), std::back_inserter(fragment.Nodes));
      std::move(inner.Bonds.begin(), inner.Bonds.end(), std::back_inserter(fragment.Bonds));
      std::move(inner.LooseGroups.begin(), inner.LooseGroups.end(), std::back_inserter(fragment.LooseGroups));
      std::move(inner.DrawnCentres.begin(), inner.DrawnCentres.end(), std::back_inserter(fragment.DrawnCentres));
      std::move(inner.SideChains.begin(), inner.SideChains.end(), std::back_inserter(fragment.SideChains));
    } else {
      SkipObject(item);
    }
    if (FinishItem(item, depth)) break;
  }
  // Expansions read inside the nodes are whole already; the nodes they stand in for give way to them.
  MarkBondedNodes(fragment);
  ExpandBareCopies(fragment);
  ReadLabelsForWhatTheyAre(fragment);
  const auto isLinkerLabel = [&](const TCDXNode& node) {
    return !IsElementNode(node) && !IsGenericNode(node) && !IsMisreadAbbreviation(node) && node.Label;
  };
  for (const auto& node : fragment.Nodes)
    if (!node->Expansion && isLinkerLabel(*node)) node->Expansion = LinkerExpansion(fragment, *node, nextCopyId_);
  const std::size_t read = fragment.Nodes.size();
  std::set<const TCDXNode*> expanded;
  // Groups of one bond first, so that a group of several bonds is placed among the atoms they stand for.
  for (const bool severalBonds : {false, true}) {
    for (std::size_t i = 0; i < read; ++i) {
      // The node itself stays where it is while the vector of nodes grows.
      TCDXNode& node = *fragment.Nodes[i];
      if (!node.Expansion || (NodeBonds(fragment, node).size() > 1) != severalBonds) continue;
      // A variable that the writing program took for a formula (Y12 as twelve yttrium atoms) stays a variable.
      if (!IsGenericNode(node) && !IsMisreadAbbreviation(node) && ExpandNode(fragment, node)) {
        expanded.insert(&node);
        continue;
      }
      // A stored expansion that does not fit a linker gives way to the one its text spells.
      node.Expansion = isLinkerLabel(node) ? LinkerExpansion(fragment, node, nextCopyId_) : nullptr;
      if (node.Expansion && ExpandNode(fragment, node)) expanded.insert(&node);
      node.Expansion.reset();
    }
  }
  std::erase_if(fragment.Nodes, [&](const auto& node) { return expanded.contains(node.get()); });
  if (!expanded.empty()) MarkBondedNodes(fragment);
  return fragment;
}

void TCDXProcessor::ReadFragment(TPicture& picture) {
  const int depth = depth_;
  TCDXFragment fragment = ReadFragmentItems();
  if (stream_->Status() != 0) return;
  ApplyRepeats(fragment);
  prose_.clear();
  // Labels that are text stand in the picture as texts where they are drawn.
  for (const auto& node : fragment.Nodes) {
    if (!node->IsText || !node->Label) continue;
    TCDXText text = std::move(*node->Label);
    if (!text.HasPosition) {
      text.Position = node->Position;
      text.HasPosition = true;
    }
    prose_.push_back(std::move(text));
  }
  std::erase_if(fragment.Nodes, [](const auto& node) { return node->IsText; });
  std::unique_ptr<TEdMol> mol = BuildMolecule(fragment, picture, depth);
  if (mol) mol.release()->InsertIntoPicture(picture, -1);
  for (const TCDXText& text : prose_) PlaceText(picture, text, depth + 1);
  prose_.clear();
}

std::unique_ptr<TAtomStyle> TCDXProcessor::NodeAtomStyle(const TCDXNode& node, int depth) const {
  auto style = std::make_unique<TAtomStyle>();
  style->Switches[kSwitchCarbonLabels] = false;
  style->Switches[kSwitchTerminalCarbons] = false;
  TGrFontInfo font{kDefaultLabelSize, 0, ColorFromIndex(depth, node.Color), "Arial"};
  const TCDXStyleRun* run = node.Label && !node.Label->Runs.empty() ? &node.Label->Runs.front()
                            : node.LabelStyle                       ? &*node.LabelStyle
                                                                    : nullptr;
  if (run != nullptr) {
    font = RunFont(*run, depth + 1);
    font.Style &= kLabelStyleBits;
  }
  style->SetFontName(font.Name, font.Color, font.Style);
  const std::int32_t small = font.Size * 4 / 5;
  style->ScaleSizes(font.Size, small, small);
  return style;
}

std::unique_ptr<TBondStyle> TCDXProcessor::BondStyleOf(const TCDXBond& bond, float length, int depth) const {
  auto style = std::make_unique<TBondStyle>();
  style->SetColor(ColorFromIndex(depth, bond.Color));
  const std::int32_t lineWidth = AtLeastOne(bond.LineWidth.value_or(lineWidth_));
  const std::int32_t boldWidth = 3 * bond.BoldWidth.value_or(boldWidth_) / 2;
  switch (bond.LineKind()) {
    case kOrderWedge:
    case kOrderHash:
      style->ScaleAllSizes(lineWidth, std::max(1, boldWidth), std::max(1, bond.HashSpacing.value_or(hashSpacing_)));
      break;
    case kOrderCoordinating: {
      const double penWidth = std::max(1, style->Pens[kDativePen]->Info.Width);
      style->ScaleSizes(lineWidth, AtLeastOne(style->Dims[kDimDoubleSpacing] * lineWidth / penWidth));
      break;
    }
    case kOrderWavy:
      style->ScaleAllSizes(lineWidth, std::max(1, boldWidth), AtLeastOne(boldWidth / 2.0));
      break;
    default:
      style->ScaleSizes(lineWidth, AtLeastOne(length * bond.BondSpacing.value_or(bondSpacing_) / 1000.0));
      break;
  }
  return style;
}

TEdAtom* TCDXProcessor::AddNodeAtom(const TCDXNode& node, TEdMol& mol, TPicture& picture, int depth) {
  const std::unique_ptr<TAtomStyle> style = NodeAtomStyle(node, depth);
  const TCurrentStylesScope scope;
  EditorState().CurrentAtomStyle = style.get();
  std::string label = IsElementNode(node) ? std::string() : node.LabelText();
  const TElement* element = CarbonElement();
  if (IsElementNode(node)) {
    if (const TElement* found = ElementByNumber(ElementTable(), node.Element)) element = found;
  } else if (label.empty() && (node.NodeType == cdx::kNodeMultiAttachment ||
                               node.NodeType == cdx::kNodeVariableAttachment || node.IsConnectionPoint())) {
    element = AttachmentElement();
  } else if (label.empty() && IsGenericNode(node)) {
    label = "R";
  }
  if (!label.empty()) label = SplitOffProse(node, label);
  TEdAtom* atom = AddEdAtom(picture, element, &mol, node.Position.X, node.Position.Y, 0, 1.0f);
  if (atom == nullptr) return nullptr;
  if (!label.empty()) {
    if (label.size() > kMaxLabelLength) label.resize(kMaxLabelLength);
    atom->SetLabel(label, false);
  }
  return atom;
}

std::string TCDXProcessor::SplitOffProse(const TCDXNode& node, const std::string& label) {
  // The prose goes to a text of its own that ends where the label's box ends, so only a one-line label
  // with its box is split.
  const TCDXText* text = node.Label.get();
  const std::size_t prose = TrailingProseLength(label);
  if (prose == 0 || text == nullptr || !text->Bounds || !text->HasPosition || text->Chars != label) return label;
  const std::size_t start = label.find_first_not_of(' ', label.size() - prose);
  TCDXText rest;
  rest.Chars = label.substr(start);
  for (const TCDXStyleRun& run : text->Runs)
    if (run.First <= start || rest.Runs.empty()) rest.Runs.assign(1, run);
  if (!rest.Runs.empty()) rest.Runs.front().First = 0;
  rest.Justification = cdx::kTextRight;
  rest.Position = {text->Bounds->Right, text->Position.Y};
  rest.HasPosition = true;
  prose_.push_back(std::move(rest));
  return label.substr(0, label.size() - prose);
}

std::unique_ptr<TEdMol> TCDXProcessor::BuildMolecule(TCDXFragment& fragment, TPicture& picture, int depth) {
  auto& nodes = fragment.Nodes;
  if (nodes.empty()) return nullptr;
  ClearCrowdedSideChains(fragment);
  auto byId = [](const auto& a, const auto& b) { return a->Id < b->Id; };
  std::stable_sort(nodes.begin(), nodes.end(), byId);
  auto mol = std::make_unique<TEdMol>(&picture);
  std::map<std::int32_t, TEdAtom*> atomOfNode;
  std::vector<std::pair<TEdAtom*, const TCDXNode*>> made;
  for (const auto& node : nodes) {
    if (atomOfNode.contains(node->Id)) continue;
    TEdAtom* atom = AddNodeAtom(*node, *mol, picture, depth);
    if (atom == nullptr) continue;
    atomOfNode[node->Id] = atom;
    made.emplace_back(atom, node.get());
  }
  if (made.empty()) return nullptr;
  std::vector<const TCDXBond*> ordered;
  for (const auto& bond : fragment.Bonds) ordered.push_back(bond.get());
  std::stable_sort(ordered.begin(), ordered.end(), [](const TCDXBond* a, const TCDXBond* b) { return a->Id < b->Id; });
  for (const TCDXBond* cdxBond : ordered) {
    const auto first = atomOfNode.find(cdxBond->Begin);
    const auto second = atomOfNode.find(cdxBond->End);
    if (first == atomOfNode.end() || second == atomOfNode.end() || first->second == second->second) continue;
    const std::unique_ptr<TBondStyle> style = BondStyleOf(
        *cdxBond, std::hypot(first->second->X - second->second->X, first->second->Y - second->second->Y), depth);
    TEdBond* bond = nullptr;
    {
      const TCurrentStylesScope scope;
      EditorState().CurrentBondStyle = style.get();
      // A pair joined twice keeps its first bond.
      bond = AddEdSingleBond(first->second, second->second, 1.0f);
    }
    if (bond == nullptr) continue;
    cdxBond->ApplyTo(*bond);
  }
  TakeLabelsAsShown(*mol);
  RefreshMoleculeBonds(*mol);
  for (const TCDXLooseGroup& group : fragment.LooseGroups) LayOutLooseGroup(*mol, picture, group, atomOfNode);
  KeepDrawnConfigurations(fragment.DrawnCentres, atomOfNode);
  // Element nodes are atoms already, and a generic nickname stays the text it shows; other labels are read.
  for (auto& [atom, node] : made) {
    if (IsElementNode(*node) || IsGenericNode(*node)) continue;
    atom->InterpretLabel(false);
    ParseAtomLabel(*atom);
  }
  mol->CheckAllValences();
  if (ReadLinesToMetalsAsCoordination(made)) mol->CheckAllValences();
  // Charges, isotopes, hydrogen counts and reaction-map numbers are the node's own; a label does not say them.
  for (auto& [atom, node] : made) {
    if (!atom->Group && !atom->IsLabelElement()) {
      SetNodeCharge(*atom, *node);
      if (node->Isotope > 0) {
        atom->MassNumber = node->Isotope;
        atom->Display.ShowMass = true;
      }
    }
    if (const auto map = mapOfNode_.find(node->Id); map != mapOfNode_.end())
      atom->AtomNumber = static_cast<std::uint16_t>(std::clamp(map->second, 0, 0xFFFF));
  }
  mol->CheckAllValences();
  for (auto& [atom, node] : made) {
    if (IsElementNode(*node)) SetNodeHydrogens(*atom, *node);
    // An atom that the file draws with a label shows its symbol, a carbon ("CH3") among them.
    if (node->Label && !node->LabelText().empty() && !atom->Group && !atom->IsLabelShown())
      atom->LabelMode = kLabelShown;
  }
  mol->RecalcGeometry();
  return mol;
}

std::string TCDXNode::LabelText() const {
  std::string text = Label ? Label->Chars : GenericName;
  std::erase(text, '\r');
  std::erase(text, '\n');
  return text;
}

TCDXFragment::TCDXFragment() = default;
TCDXFragment::~TCDXFragment() = default;
TCDXFragment::TCDXFragment(TCDXFragment&&) noexcept = default;
TCDXFragment& TCDXFragment::operator=(TCDXFragment&&) noexcept = default;

}  // namespace ventrolo
