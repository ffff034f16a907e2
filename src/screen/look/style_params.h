// The style parameter set of the gradient look: 35 gradient elements and 29 colours, each known by a key,
// with built-in defaults. A set is loaded in layers (defaults, the built-in "DefGUIStyle", then the
// installation's "style.bin" or else the "Default" style file named by "qorstyles.ini") and kept everywhere
// in one stored form, which names every colour and element by its key so that readers skip what they do not
// know:
//
//   set block        value block { colour block, element block }
//   colour block     value block { count (int32), count x (key string, colour uint32) }
//   element block    value block { count (int32), count x (key string, element) }
//   element          value block { steps (uint16), parts (int32), half count (int32), halves }
//   half             value block { direction string "horz"/"vert", kind string "lin"/"exp",
//                                  colour count (int32), colours (uint32 each) }
//
// A value block is a 32-bit length counting from its own first byte, a header size byte (0 when written)
// and the content; strings are a 16-bit length and the bytes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "screen/look/gradients.h"

namespace ventrolo {

class TBaseStream;

inline constexpr std::size_t kStyleColorCount = 29;
inline constexpr std::size_t kStyleElementCount = 35;

/// Colours and elements that the stylers use by their index.
enum TStyleColor : std::uint8_t {
  kStyleFace = 0,
  kStyleLight = 1,
  kStyleShadow = 2,
  kStyleDarkShadow = 3,
  kStyleText = 4,
  kStyleMenuBarText = 5,
  kStyleMenuBarHotText = 6,
  kStylePopupText = 7,
  kStyleHighlightFrame = 8,
};
enum TStyleElement : std::uint8_t {
  kElementToolbar = 0,
  kElementMenuBar = 6,
  kElementPopupMenu = 7,
  kElementOpenBarItem = 8,
  kElementHotPopupItem = 9,
  kElementWorkspace = 10,
  kElementDialog = 11,
  kElementTabBack = 13,
  kElementTabActive = 14,
  kElementTabInactive = 15,
  kElementTabHot = 16,
  kElementTabInactiveGroup = 17,
  kElementTabHotGroup = 18,
};

/// The names of the built-in looks and their resources.
inline constexpr std::string_view kDefaultStyleName = "Default";
inline constexpr std::string_view kDefaultStyleResource = "DefGUIStyle";
inline constexpr std::string_view kGreyStyleName = "Grey";
inline constexpr std::string_view kGreyStyleResource = "GreyGUIStyle";
inline constexpr std::string_view kBlueStyleName = "Blue";
inline constexpr std::string_view kBlueStyleResource = "BlueGUIStyle";

const std::array<std::string_view, kStyleColorCount>& StyleColorKeys();
const std::array<std::string_view, kStyleElementCount>& StyleElementKeys();

class TOffice2007StyleParams {
 public:
  /// The built-in tables only; DefaultSet gives the layered default.
  TOffice2007StyleParams();
  /// Defaults, the built-in default look, then "style.bin" or else the "Default" style file.
  static TOffice2007StyleParams DefaultSet();
  /// Defaults, the built-in default look, then the file; raises EFail when the file cannot be read.
  static TOffice2007StyleParams CreateNamed(const std::filesystem::path& file);

  std::array<TGradientRecord, kStyleElementCount> Elements;
  std::array<TColor, kStyleColorCount> Colors{};

  void SetDefaults();
  /// The colours, and per element the steps, parts and both halves.
  bool SameAs(const TOffice2007StyleParams& other) const;

  /// True only when a known colour key and a known element key were read; missing keys keep their values.
  /// Reading stops at the first stream error, which the caller sees in the stream's status.
  bool ReadFrom(TBaseStream& stream);
  void WriteTo(TBaseStream& stream) const;

  /// Each answers true when the set was read whole. A damaged or cut source changes nothing; a well-formed one
  /// without a known element keeps the colours it held.
  bool LoadFromFile(const std::filesystem::path& file);
  bool LoadFromResource(std::string_view name);
  bool LoadFromStream(TBaseStream& stream);
  bool LoadStyleBin();
  /// False when the file cannot be written; the old one then stays whole.
  bool SaveStyleBin() const;
  /// The style file that "qorstyles.ini" names for the style, as given, else below the installation root.
  bool LoadFromStyleFile(std::string_view style_name);
  bool LoadNamed(std::string_view style_name, std::string_view resource_name);
};

/// The section of the installation's list of looks: a look's name and its style file on each line.
inline constexpr std::string_view kStyleListSection = "Styles";
/// The installation's list of looks, "qorstyles.ini" in its root (the program's folder without one).
std::filesystem::path StyleListFile();
/// Where the installation keeps its "style.bin".
std::filesystem::path StyleBinPath();
/// The value of the style in section "Styles" of the installation's "qorstyles.ini"; empty when absent.
std::string StyleFileOfName(std::string_view style_name);

enum class TStylerKind : std::uint8_t { System = 0, Gradient = 1 };

/// Which styler paints: kept per installation in the settings.
class TStylerParams {
 public:
  /// The gradient styler unless the settings say otherwise.
  TStylerParams();
  TStylerKind Kind = TStylerKind::Gradient;
  bool SameKind(const TStylerParams& other) const { return Kind == other.Kind; }
  /// A missing key or value leaves the kind; a stored kind other than 0 and 1 reads as the gradient styler.
  void Load();
  void Save() const;
};

/// The settings key of the installation's look: "Common Settings\Packages\<number>\Styling".
std::string StylerKeyPath();

}  // namespace ventrolo
