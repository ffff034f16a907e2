#include "chem/stereo/code_element.h"

#include "chem/elements/element_table.h"

namespace ventrolo {
int NodeSymbolRank(std::string_view symbol) {
  constexpr int kPerElement = TCodeElement::kRanksPerElement;
  if (symbol == node_symbol::kHydrogen) return kPerElement;
  if (symbol == node_symbol::kDeuterium) return kPerElement + 1;
  if (symbol == node_symbol::kTritium) return kPerElement + 2;
  if (symbol == node_symbol::kLonePair || symbol == node_symbol::kPhantom || symbol.empty()) return 0;
  const int z = AtomicNumberOf(symbol, false);
  return z >= 1 ? kPerElement * z : 0;
}

TCodeElement::TCodeElement(std::string_view symbol, int atomCount, int atom, int parentAtom)
    : Symbol(symbol),
      SymbolRank(NodeSymbolRank(symbol)),
      ParentAtom(parentAtom),
      Atom(atom),
      HasMolecule(atomCount >= 0),
      HasPath(atomCount >= 0) {}

std::int32_t TCodeElement::PathEntryOf(int atom) const {
  if (atom == 0) return 0;
  for (const TCodeElement* node = this; node; node = node->Parent) {
    if (node->Atom == atom) return node->PathEntry;
  }
  return 0;
}

TCodeElement::TCodeElement(const TCodeElement& source)
    : Symbol(source.Symbol),
      SymbolRank(source.SymbolRank),
      ParentAtom(source.ParentAtom),
      Atom(source.Atom),
      Level(source.Level),
      Descriptor(source.Descriptor),
      Expandable(source.Expandable),
      HasMolecule(source.HasMolecule),
      Parent(source.Parent),
      Letters(source.Letters),
      MeanAtomicNumber(source.MeanAtomicNumber) {
  if (!source.Children) return;
  Children = std::make_unique<TCodeElements>();
  Children->reserve(source.Children->size());
  for (const auto& child : *source.Children) {
    auto copy = std::make_unique<TCodeElement>(*child);
    copy->Parent = this;
    Children->push_back(std::move(copy));
  }
}

}  // namespace ventrolo
