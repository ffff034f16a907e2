// Label texts as the layout sees them: runs of normal, subscript and superscript characters, the chemical
// formatting that makes the counts of a formula label subscripts and its end charge a superscript, and the
// mirror that writes a group the other way round when it hangs to the left of its bond.
//
// Markup is the brace markup of labels: "_{2}" subscript, "^{+}" superscript (see base/label_markup.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

enum TLabelRunKind : int { kRunNone = 0, kRunNormal = 1, kRunSubscript = 2, kRunSuperscript = 3 };

struct TLabelRun {
  std::string Text;
  TLabelRunKind Kind = kRunNormal;
  /// Index of the run's first character in the plain text.
  std::int32_t Start = 0;
};

/// The runs of a markup in reading order; empty runs are left out.
std::vector<TLabelRun> SplitLabelRuns(std::string_view markup);
/// The plain text with the counts behind element symbols and closing brackets as subscripts and an end
/// charge as a superscript: "CH2OH" gives "CH_{2}OH", "NH4+" gives "NH_{4}^{+}".
std::string FormatLabelMarkup(std::string_view text);
/// The label as it reads in the other direction: "COOH" and "HOOC", "NH2" and "H2N", "CO2Et" and "EtO2C";
/// toNormal turns a mirrored label back. A label that cannot be converted stays as it is.
std::string MirrorLabelText(std::string_view text, bool toNormal);
/// MirrorLabelText on the plain text of a markup, formatted again.
std::string MirrorLabelMarkup(std::string_view markup, bool toNormal);

}  // namespace ventrolo
