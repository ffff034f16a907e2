// What the molecule asks of the element table: an element's number and its allowed valences.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

struct ElementFacts {
  int atomicNumber = 0;
  std::vector<int> valences;  ///< in the order the table lists them
};

/// The element of a two-character symbol (case-insensitive), or nothing.
std::optional<ElementFacts> LookUpElement(std::string_view symbol);

/// The 0-based position of the symbol's element in the element table, -1 when it has none.
int ElementIndexOf(std::string_view symbol);
/// The symbol at a position of the element table, upper case and padded; empty outside the table.
std::string ElementSymbolAt(int index);

}  // namespace ventrolo
