// Element colour schemes: when molecules are drawn in colour, every atom label takes the colour of its
// element from a named scheme. The built-in "Default Color Scheme" is made from a fixed table; other schemes
// are texts in the settings:
//
//   entries separated by ";", each an element symbol (padded to two characters, "O ") and a colour in
//   "$" hexadecimal (0x00BBGGRR) separated by ","; empty entries are skipped.
#pragma once

#include <string>
#include <string_view>

#include "base/collection.h"
#include "graphics/colors.h"

namespace ventrolo {

class TCSItem : public TBaseObject {
 public:
  /// "Element,$colour"; a missing or invalid colour gives 0.
  explicit TCSItem(std::string_view entry);

  std::string Element;
  TColor Color = 0;
};

/// Sorted by element symbol (byte order, case-sensitive); an element's second entry is refused.
class TCSScheme : public TSortedColl<TCSItem, std::string> {
 public:
  TCSScheme() : TSortedColl(10, 20) {}
  TCSScheme(std::string name, std::string_view text);
  static std::unique_ptr<TCSScheme> CreateDefault();

  const std::string& KeyOf(const TCSItem& item) const override { return item.Element; }
  int Compare(const std::string& a, const std::string& b) const override {
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
  }

  /// Replaces the entries by those of the text; false, with nothing changed, for an empty text, and false
  /// when the text gave no entry.
  bool LoadFromText(std::string_view text);
  /// Null outside the entries.
  const TCSItem* ItemAt(int index) const { return ValidIndex(index) ? At(index) : nullptr; }
  /// The element's colour; 0 for an element the scheme does not name.
  TColor FindElementColor(const std::string& symbol) const;

  std::string Name;
  bool Changed = false;
};

/// The text of the built-in scheme.
std::string DefaultColorSchemeText();
bool IsDefaultColorSchemeName(std::string_view name);

}  // namespace ventrolo
