// The editors' view preferences: display and snapping settings read from the profile at start-up, changed
// in place by the options dialogs and saved back. The drawing ports consult the antialiasing switch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ventrolo {

enum class TMeasureUnit : std::uint8_t { Inch = 1, Millimetre = 2, Centimetre = 3, Point = 4 };

enum class TGridKind : std::uint8_t {
  /// Columns sqrt(0.75) x GridStepY apart, points GridStepY apart, every other column shifted by half a step.
  HexColumns = 1,
  /// The same with rows and GridStepX.
  HexRows = 2,
  Rectangular = 3,
};

inline constexpr float kDefaultGridStep = 2.0f;
inline constexpr std::uint32_t kDefaultMarkColor = 0x7F7F7F;

struct TViewPref {
  /// Bit 0: the editors draw the printer-page boundaries; bit 1: the page margins.
  std::uint8_t PageFrame = 3;
  std::uint8_t RulerMarks = 0;
  std::uint8_t Units = static_cast<std::uint8_t>(TMeasureUnit::Millimetre);
  /// The editor surface draws the grid.
  std::uint8_t ShowGrid = 0;
  std::uint8_t SnapToGrid = 0;
  std::uint8_t GridKind = static_cast<std::uint8_t>(TGridKind::Rectangular);
  float GridStepX = kDefaultGridStep;  // in Units
  float GridStepY = kDefaultGridStep;
  /// The editors show the text marker, which names what lies under the pointer.
  std::uint8_t ShowTextMarker = 1;
  std::uint32_t MarkColor = kDefaultMarkColor;
  /// Kept in the profile as the path's own bytes, so that any file name survives.
  std::filesystem::path DocumentFolder;
  std::filesystem::path SecondFolder;
  /// Lines, fills and text of the screen and bitmap ports are drawn with smooth edges.
  std::uint8_t Antialiasing = 1;
  std::uint8_t FolderFlag = 0;
  /// Atoms show the names that files gave them (their aliases) beside their symbols.
  std::uint8_t ShowAtomNames = 0;
};

/// The one record of the program: the loaded preferences, or the defaults until they are loaded.
TViewPref& ViewPref();

/// Fills the record from the profile, once; later calls do nothing.
void LoadViewPref();
/// Writes every field back under the keys it was read from.
void SaveViewPref();
/// Whether the document folder came from the user's documents folder rather than from the profile (or, for a
/// stored folder, the stored flag).
bool DocumentFolderDefaulted();

/// The grid steps as the profile keeps them: "2.5000,0.1250".
std::string GridStepsText(float x, float y);
/// The two steps of such a text; a word that is missing or no number gives the default step.
void ParseGridSteps(std::string_view text, float& x, float& y);

}  // namespace ventrolo
