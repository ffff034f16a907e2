// The structures of a picture as one Chemical Markup Language document in the CML 1 style: a molecule
// element with an atom array and a bond array, every property a child element (string, float, integer)
// named by its builtin or title attribute. Coordinates are scaled so that a bond of the default drawing
// length is 1.33 units long, y upwards. Text is code page 1252, as the rest of the document's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TPicture;

/// Some carbon atom of the picture's structures is not a plain chain carbon: it carries a label, which
/// CML writes as its element type, so that readers see no carbon there.
bool PictureHasBranchCarbons(const TPicture& picture);

class TBaseStream;
class TPicture;

inline constexpr std::string_view kCmlConvention = "QOR/Ventrolo";

/// Writes elements one a line, indented by two blanks for each open element.
class TCMLWriteHelper {
 public:
  explicit TCMLWriteHelper(TBaseStream& stream);

  void OpenTag(std::string_view name, std::string_view attributes);
  void CloseTag();
  /// One element with its value, on a line of its own; the value is escaped for XML.
  void WriteElement(std::string_view name, std::string_view attributes, std::string_view value);
  void WriteLine(std::string_view text);

  /// Every molecule of the picture gathered into one and written; false when the picture has no
  /// molecule (nothing is written then) or the stream reports an error.
  static bool WriteMolecule(TPicture& picture, TBaseStream& stream);

 private:
  std::string indent_;
  TBaseStream& stream_;
  std::vector<std::string> tags_;
};

/// The text with &, < and > written as XML entities.
std::string EscapeXmlText(std::string_view text);
/// Fixed notation with four decimals; a value that reads -0.0000 loses its sign.
std::string CmlFloat(double value);
/// The order of a bond kind: "2" or "3" for double and triple bonds, "1" for every other kind; aromatic
/// bonds say what they are in their bondtype. Wedges and hashes are single bonds whose stereo mark says
/// which, seen from their first atom ("W" or "H"; empty for other kinds).
std::string CmlBondOrder(std::uint8_t kind);
std::string CmlBondStereo(std::uint8_t kind);
/// The bondtype text of kinds 0 and 6 upwards; empty for kinds 1 to 5.
std::string CmlBondType(std::uint8_t kind);

}  // namespace ventrolo
