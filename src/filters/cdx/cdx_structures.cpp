#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "filters/cdx/cdx_processor.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMaxLabelLength = 254;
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
/// CDX orders beyond the plain ones.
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

void SetNodeCharge(TEdAtom& atom, const TCDXNode& node) {
  if (node.Charge == 0) return;
  atom.Charge = static_cast<std::int8_t>(std::clamp(node.Charge, -127, 127));
  atom.ChargeGiven = true;
  atom.ChargeKept = false;
}

/// A label that does not stand for the node's element by itself (NH on a nitrogen with a double bond is
/// valid only with the node's charge) gives way to the element the node names.
void KeepNodeElement(TEdAtom& atom, const TCDXNode& node) {
  if (node.Element <= 0 || atom.Group) return;
  if (atom.Element && atom.Element->AtomicNumber == node.Element) return;
  if (const TElement* element = ElementByNumber(ElementTable(), node.Element)) atom.ReplaceElement(element);
}

std::int32_t AtLeastOne(double value) { return std::max(1, TrueRound(value)); }

}  // namespace

// --- Bond mapping -------------------------------------------------------------------------------------------------

std::uint8_t TCDXBond::LineKind() const {
  switch (Order) {
    case 1:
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
  if (Order == 1) {
    if (Display == kDisplayDash || Display == kDisplayDot || Display == kDisplayDashDot) bond.Position = kHashDashed;
    if (Display == kDisplayHash || Display == kDisplayBold) bond.Position = kWedgeBand;
    if (Display == kDisplayWedgedHashEnd || Display == kDisplayWedgeEnd || Display == kDisplayHollowWedgeEnd)
      bond.Reverse();
    if (Display == kDisplayHollowWedgeBegin || Display == kDisplayHollowWedgeEnd) bond.Kind = kKindHollowWedge;
  }
  if (Order == kOrderCDXDouble && Display == kDisplayWavy) bond.SetKind(kKindCrossedDouble);
  if (Order == kOrderCDXSingleOrDouble) bond.SetCustomShape("S/D");
  if (Order == kOrderCDXQuadruple) bond.SetKind(kKindQuadruple);
  if (Order == kOrderCDXAromatic) {
    if (Display == kDisplayDash) bond.SetKind(kKindAromaticBothDashed);
    if (Display == kDisplaySolid && Display2 == kDisplayDash) bond.SetKind(kKindAromatic);
  }
  if (Order == kOrderCDXSingleOrAromatic || Order == kOrderCDXDoubleOrAromatic || Order == kOrderCDXAny)
    bond.SetCustomShape("Any");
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
    case kKindNone:
      if (bond.CustomShape == "Any") v.Order = kOrderCDXAny;
      if (bond.CustomShape == "Ar") v.Order = kOrderCDXAromatic;
      if (bond.CustomShape == "S/D") v.Order = kOrderCDXSingleOrDouble;
      if (bond.CustomShape == kRingShape) v.Topology = kTopologyRing;
      if (bond.CustomShape == kChainShape) v.Topology = kTopologyChain;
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
      case cdx::kText:
        if (!node->Label) {
          node->Label = ReadText();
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

void TCDXProcessor::ReadFragment(TPicture& picture) {
  const int depth = depth_;
  std::vector<std::unique_ptr<TCDXNode>> nodes;
  std::vector<std::unique_ptr<TCDXBond>> bonds;
  TItem item;
  while (ReadNext(item)) {
    if (item.Tag == cdx::kNode) {
      nodes.push_back(ReadNode(item.Id));
    } else if (item.Tag == cdx::kBond) {
      bonds.push_back(ReadBond(item.Id));
    } else {
      SkipObject(item);
    }
    if (FinishItem(item, depth)) break;
  }
  if (stream_->Status() != 0) return;
  std::unique_ptr<TEdMol> mol = BuildMolecule(nodes, bonds, picture, depth);
  if (mol) mol.release()->InsertIntoPicture(picture, -1);
}

std::unique_ptr<TAtomStyle> TCDXProcessor::NodeAtomStyle(const TCDXNode& node, int depth) const {
  auto style = std::make_unique<TAtomStyle>();
  style->Switches[kSwitchCarbonLabels] = false;
  style->Switches[kSwitchTerminalCarbons] = false;
  TGrFontInfo font{kDefaultLabelSize, 0, ColorFromIndex(depth, node.Color), "Arial"};
  if (node.Label && !node.Label->Runs.empty()) {
    font = RunFont(node.Label->Runs.front(), depth + 1);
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
  const bool labelled = node.Label && !node.Label->Chars.empty();
  const TElement* element = CarbonElement();
  if (!labelled) {
    if (node.NodeType == cdx::kNodeMultiAttachment || node.NodeType == cdx::kNodeVariableAttachment ||
        node.NodeType == cdx::kNodeExternalPoint)
      element = AttachmentElement();
    else if (node.Element >= 0)
      if (const TElement* found = ElementByNumber(ElementTable(), node.Element)) element = found;
  }
  TEdAtom* atom = AddEdAtom(picture, element, &mol, node.Position.X, node.Position.Y, 0, 1.0f);
  if (atom == nullptr) return nullptr;
  if (labelled) {
    std::string label = node.Label->Chars;
    std::replace(label.begin(), label.end(), '\r', ' ');
    if (label.size() > kMaxLabelLength) label.resize(kMaxLabelLength);
    atom->SetLabel(label, false);
  }
  return atom;
}

std::unique_ptr<TEdMol> TCDXProcessor::BuildMolecule(std::vector<std::unique_ptr<TCDXNode>>& nodes,
                                                     const std::vector<std::unique_ptr<TCDXBond>>& bonds,
                                                     TPicture& picture, int depth) {
  if (nodes.empty()) return nullptr;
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
  for (const auto& bond : bonds) ordered.push_back(bond.get());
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
  RefreshMoleculeBonds(*mol);
  mol->InterpretAtomLabels();
  ParseAtomLabels(*mol);
  // Charges, isotopes and reaction-map numbers are the node's own; the label alone would lose them.
  for (auto& [atom, node] : made) {
    KeepNodeElement(*atom, *node);
    if (!atom->Group) {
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
  mol->RecalcGeometry();
  return mol;
}

}  // namespace ventrolo
