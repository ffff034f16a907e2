// Atom labels in both reading directions. A label such as NH2, COOH, CH2OH or an abbreviation reads
// differently when it stands to the left of its bond: hydrogens come first and the items come in reverse
// order (H2N, HOOC, HOH2C), and an abbreviation takes its mirrored form. A label is parsed into chemical
// items (element symbols with their counts, hydrogens and charges, bracketed groups, quoted text,
// abbreviations) and written back in the other direction, each output character remembering the input
// character it came from, so that the caret and the character formatting follow.
//
// Element symbols are checked against the element table that the chemistry core plugs into the base
// library; the abbreviations come from the table that start-up hands to SetLabelAbbreviations. In labels
// the minus sign of a charge is "~".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/base_object.h"

namespace ventrolo {

class TFontStyle;

/// An abbreviation in its two forms, which have one length: the normal form (CO2Et) and the mirrored one
/// (EtO2C). MirroredIndex gives, for each character of the normal form, its index in the mirrored one.
struct TLabelAbbreviation {
  std::string Normal;
  std::string Mirrored;
  std::vector<int> MirroredIndex;
};

/// Replaces the abbreviations that labels know; entries with forms of different lengths are left out.
void SetLabelAbbreviations(std::vector<TLabelAbbreviation> table);
const std::vector<TLabelAbbreviation>& LabelAbbreviations();

/// The longest label that is converted; longer ones are cut.
inline constexpr std::size_t kMaxLabelLength = 255;

enum class TChemItemKind : std::uint8_t { Element = 1, Text = 2, Group = 3, Other = 4 };

class TChemItemList;

class TChemItem : public TBaseObject {
 public:
  TChemItemKind Kind = TChemItemKind::Other;
  /// The multiplier written after the item; 0 for none.
  std::int32_t Count = 0;
  /// +1, -1 or 0.
  std::int32_t Charge = 0;
  /// Hydrogens attached to the item.
  std::int32_t HCount = 0;
  std::unique_ptr<TChemItemList> Group;
  /// The item's own text (for an abbreviation its output form) and the input index of each character.
  std::string Text;
  std::vector<int> TextSources;
  std::vector<int> CountSources;
  int ChargeSource = -1;
  /// The hydrogen that was merged into the item, and the input of its count.
  int HSource = -1;
  std::vector<int> HCountSources;
  /// A group's brackets and their input indexes.
  char Opening = 0;
  char Closing = 0;
  int OpeningSource = -1;
  int ClosingSource = -1;
};

class TChemItemList : public TBaseObject {
 public:
  /// Parses a whole label; raises EFail when it cannot be parsed. toNormal: the text is in the mirrored
  /// form and the normal one is to be made.
  TChemItemList(std::string_view label, bool toNormal);
  /// A nested list, filled by the parser.
  TChemItemList() = default;

  /// The label in the other direction, with the input index of each output character.
  std::string BuildText(bool toNormal, std::vector<int>& sources) const;

  std::vector<std::unique_ptr<TChemItem>> Items;

 private:
  void MergeHydrogens(bool toNormal);
};

/// Converts the label to the other reading direction. Answers 1 and the result when the label was
/// converted, -1 and the label unchanged when it is blank, a Markush bracket label or cannot be parsed.
/// The caret (a character index) follows its character; sources gets the input index of each character.
int ConvertLabel(std::string_view label, bool toNormal, std::int32_t& caret, std::string& result,
                 std::vector<int>& sources);
/// Every run of "H" becomes "H" and the run's length (CHHHOH gives CH3OH).
std::string CollapseHydrogenRuns(std::string_view text);
/// CollapseHydrogenRuns, then ConvertLabel; sources index the characters of the label as given.
int ConvertLabelWithHydrogens(std::string_view label, bool toNormal, std::string& result, std::vector<int>& sources);

/// The same conversion of a label given as RTF, each character keeping its formatting. Answers false, and
/// the label unchanged, when it is not converted.
bool ConvertRtfLabel(std::string_view rtfLabel, bool toNormal, std::string& rtf);
/// The label (RTF or plain) in the font, its superscripts and subscripts in copies of it with only the
/// script set; the default font at 300 units per inch for null.
std::string FormatLabelRtf(std::string_view label, const TFontStyle* font);
/// "R" followed, for a number above 0, by the number as a superscript or a subscript.
std::string MakeIndexedLabelRtf(std::int32_t number, bool superscript, const TFontStyle* font);

}  // namespace ventrolo
