// The editors' view preferences: display and snapping settings read from the profile at start-up, changed
// in place by the options dialogs and saved back. The drawing ports consult the antialiasing switch.
#pragma once

#include <cstdint>
#include <string>

namespace ventrolo {

enum class TMeasureUnit : std::uint8_t { Inch = 1, Millimetre = 2, Centimetre = 3, Point = 4 };

enum class TGridKind : std::uint8_t {
  /// Columns sqrt(0.75) x GridStepY apart, points GridStepY apart, every other column shifted by half a step.
  HexColumns = 1,
  /// The same with rows and GridStepX.
  HexRows = 2,
  Rectangular = 3,
};

struct TViewPref {
  std::uint8_t Option12700 = 3;
  std::uint8_t Option12701 = 1;
  std::uint8_t RulerMarks = 0;
  std::uint8_t Option12702 = 1;
  std::uint8_t Units = static_cast<std::uint8_t>(TMeasureUnit::Millimetre);
  /// Read when the editor surface paints.
  std::uint8_t Option12704 = 0;
  std::uint8_t SnapToGrid = 0;
  std::uint8_t GridKind = static_cast<std::uint8_t>(TGridKind::Rectangular);
  float GridStepX = 2.0f;  // in Units
  float GridStepY = 2.0f;
  std::uint8_t Option12708 = 1;
  std::uint8_t Option12710 = 1;
  std::uint32_t MarkColor = 0x7F7F7F;
  std::string DocumentFolder;
  std::string SecondFolder;
  std::uint8_t Option12712 = 1;
  /// Lines, fills and text of the screen and bitmap ports are drawn with smooth edges.
  std::uint8_t Antialiasing = 1;
  std::uint8_t FolderFlag = 0;
};

/// The one record of the program: the loaded preferences, or the defaults until they are loaded.
TViewPref& ViewPref();

}  // namespace ventrolo
