// One node of the tree into which the stereo ranking unfolds the molecule around a centre (a hierarchical
// digraph): a real atom, a duplicate of an atom met again, an implicit hydrogen, a lone pair, a phantom, or
// an averaged duplicate that stands for the aromatic neighbours of an atom together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// Symbols of the nodes that stand for no atom of the molecule.
namespace node_symbol {
inline constexpr std::string_view kLonePair = "h ";
inline constexpr std::string_view kPhantom = "em";
inline constexpr std::string_view kHydrogen = "H ";
inline constexpr std::string_view kDeuterium = "D ";
inline constexpr std::string_view kTritium = "T ";
}  // namespace node_symbol

struct TCodeElement;
/// The children of a node, highest rank first.
using TCodeElements = std::vector<std::unique_ptr<TCodeElement>>;

struct TCodeElement {
  /// A node of a molecule of atomCount atoms; without a molecule (atomCount < 0) it gets no path.
  TCodeElement(std::string_view symbol, int atomCount, int atom, int parentAtom);
  /// The path entry of an atom: the entry of the node or of the ancestor that stands for it, 0 when the
  /// atom lies on no node of the path from the root to this node.
  std::int32_t PathEntryOf(int atom) const;
  /// Copies every field but the path, and the children deeply (their parent becomes the copy).
  TCodeElement(const TCodeElement& source);
  TCodeElement& operator=(const TCodeElement&) = delete;

  bool HasChildren() const { return Children != nullptr; }
  /// An averaged duplicate of aromatic neighbours.
  bool IsAveraged() const { return !Expandable && !Letters.empty(); }
  bool IsPhantom() const { return Symbol == node_symbol::kPhantom; }
  /// The atomic number of the node's symbol: 1 for the hydrogen isotopes, 0 for a lone pair, a phantom or
  /// what is no element.
  int AtomicNumber() const { return SymbolRank / kRanksPerElement; }
  /// An implicit hydrogen or a lone pair: a ligand without an atom of its own.
  bool IsImplicitLigand() const {
    return Atom == 0 && (Symbol == node_symbol::kHydrogen || Symbol == node_symbol::kLonePair);
  }

  /// Each element takes this many places in the symbol order, so that deuterium and tritium rank
  /// between hydrogen and helium.
  static constexpr int kRanksPerElement = 4;

  std::string Symbol;  ///< two characters as in the atom record; empty for an averaged duplicate
  /// The symbol's place in the ligand order, looked up once: lone pairs and what is no element lowest,
  /// then hydrogen, deuterium, tritium, and the other elements by atomic number.
  int SymbolRank = 0;
  int ParentAtom = 0;  ///< the atom this node hangs on; 0 at the root
  int Atom = 0;        ///< the atom the node stands for; 0 for hydrogens, lone pairs, duplicates, phantoms
  int Level = 0;       ///< depth; the root has 0
  int Descriptor = 0;  ///< cached descriptor code of the stereo element found at this node
  bool Expandable = true;
  bool HasMolecule = true;
  /// The path from the root to this node: the node's own entry (1 at the root) and whether the node has
  /// a path at all (copies and nodes without a molecule have none). The entries of the other atoms on the
  /// path are those of the ancestors, reached through Parent.
  std::int32_t PathEntry = 0;
  bool HasPath = false;
  std::unique_ptr<TCodeElements> Children;  ///< absent until the first child is added
  TCodeElement* Parent = nullptr;
  std::string Letters;          ///< an averaged duplicate: the neighbours' symbols in lower case
  double MeanAtomicNumber = 0;  ///< an averaged duplicate: the neighbours' mean atomic number
};

/// The place of a node's symbol in the ligand order (TCodeElement::SymbolRank); symbols are looked up
/// without regard to case.
int NodeSymbolRank(std::string_view symbol);

}  // namespace ventrolo
