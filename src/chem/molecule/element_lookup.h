// What the molecule asks of the element table: an element's number and its allowed valences.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ventrolo {

struct ElementFacts {
  int atomicNumber = 0;
  std::vector<int> valences;  ///< in the order the table lists them
};

/// The element of a two-character symbol (case-insensitive), or nothing.
std::optional<ElementFacts> LookUpElement(std::string_view symbol);

}  // namespace ventrolo
