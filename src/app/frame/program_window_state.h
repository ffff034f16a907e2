// Where the family keeps per-program window facts: the saved placement of a program's main window and the
// "Unanchorable" mark. Programs are told apart by their installation root and file name, so two installations
// of one program keep separate settings. The installation roots are numbered once in "Packages".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/geometry.h"

namespace ventrolo {

/// A window's placement as the family stores it: eleven 32-bit little-endian fields, 44 bytes.
struct TWindowPlacement {
  static constexpr std::size_t kStoredSize = 44;
  // The stored show codes.
  static constexpr std::int32_t kShowNormal = 1;
  static constexpr std::int32_t kShowMinimized = 2;
  static constexpr std::int32_t kShowMaximized = 3;
  static constexpr std::int32_t kShowNoActivate = 4;
  static constexpr std::int32_t kShow = 5;
  static constexpr std::int32_t kMinimize = 6;
  static constexpr std::int32_t kShowMinNoActive = 7;
  static constexpr std::int32_t kShowNotActivated = 8;
  static constexpr std::int32_t kRestore = 9;

  std::uint32_t Flags = 0;
  std::int32_t ShowCommand = kShowMaximized;
  TPoint MinPosition{-1, -1};
  TPoint MaxPosition{0, 0};
  TRect Normal{};

  std::string Encode() const;
  /// Nothing unless the bytes are exactly one stored record whose length field says 44.
  static std::optional<TWindowPlacement> Decode(std::string_view bytes);
};

class TQORWndState {
 public:
  /// "Common Settings\" + sub below the maker's branch.
  static std::string CommonKey(std::string_view sub);
  /// "Packages\" and the installation root's number (made on first use).
  static std::string PackageKey(const std::filesystem::path& installRoot);
  /// The key of the program file: its package's key, "\Programs\" and the file name.
  static std::string ProgramKey(const std::filesystem::path& exePath);

  /// The stored placement of the program's main window (the program's own when exePath is empty); the
  /// default when none of exactly 44 bytes is stored.
  static bool LoadPlacement(const std::filesystem::path& exePath, TWindowPlacement& placement);
  static bool SavePlacement(const std::filesystem::path& exePath, const TWindowPlacement& placement);
  static TWindowPlacement DefaultPlacement();

  /// The machine's mark for a program whose windows stay out of the main bar's anchoring.
  static bool SetUnanchorable(const std::filesystem::path& exePath, bool value);
  /// True when the mark is there, whatever it holds.
  static bool IsUnanchorable(const std::filesystem::path& exePath);
};

}  // namespace ventrolo
