#include "app/frame/program_window_state.h"

#include <array>

#include "base/files.h"
#include "base/registry.h"
#include "base/settings.h"
#include "base/strings.h"
#include "platform/ui/desktop_metrics.h"
#include "screen/look/reg_mapper.h"

namespace ventrolo {
namespace {

constexpr std::string_view kPackagesKey = "Packages";
constexpr std::string_view kProgramsKey = "Programs";
constexpr std::string_view kPlacementValue = "MainWindowPlacement";
constexpr std::string_view kOwnPlacementKey = "Size";
constexpr std::string_view kOwnPlacementValue = "Placement";
constexpr std::string_view kUnanchorableValue = "Unanchorable";
constexpr TRect kDefaultNormal{40, 30, 40 + 1024, 30 + 720};
constexpr int kFieldCount = 11;

void PutLong(std::string& bytes, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
}

std::int32_t GetLong(std::string_view bytes, int field) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i)
    bits = (bits << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(field * 4 + i)]);
  return static_cast<std::int32_t>(bits);
}

/// The installation root of the program file, upper-cased and ending with the delimiter; the program's
/// own folder stands in when it lies under no installation root.
std::string InstallRootText(const std::filesystem::path& exePath) {
  std::filesystem::path root = FindInstallRoot(AddBackslash(exePath.parent_path()));
  if (root.empty()) root = AddBackslash(exePath.parent_path());
  return UpStr(AddBackslash(root).string());
}

}  // namespace

std::string TWindowPlacement::Encode() const {
  std::string bytes;
  const std::array<std::int32_t, kFieldCount> fields{static_cast<std::int32_t>(kStoredSize),
                                                     static_cast<std::int32_t>(Flags),
                                                     ShowCommand,
                                                     MinPosition.X,
                                                     MinPosition.Y,
                                                     MaxPosition.X,
                                                     MaxPosition.Y,
                                                     Normal.Left,
                                                     Normal.Top,
                                                     Normal.Right,
                                                     Normal.Bottom};
  for (const std::int32_t field : fields) PutLong(bytes, field);
  return bytes;
}

std::optional<TWindowPlacement> TWindowPlacement::Decode(std::string_view bytes) {
  if (bytes.size() != kStoredSize || GetLong(bytes, 0) != static_cast<std::int32_t>(kStoredSize)) return std::nullopt;
  TWindowPlacement placement;
  placement.Flags = static_cast<std::uint32_t>(GetLong(bytes, 1));
  placement.ShowCommand = GetLong(bytes, 2);
  placement.MinPosition = {GetLong(bytes, 3), GetLong(bytes, 4)};
  placement.MaxPosition = {GetLong(bytes, 5), GetLong(bytes, 6)};
  placement.Normal = {GetLong(bytes, 7), GetLong(bytes, 8), GetLong(bytes, 9), GetLong(bytes, 10)};
  return placement;
}

std::string TQORWndState::CommonKey(std::string_view sub) {
  return JoinRegPath(MakeMakerRegPath(kCommonSettingsKey), sub);
}

std::string TQORWndState::PackageKey(const std::filesystem::path& installRoot) {
  TRegMapper mapper(JoinRegPath(kCommonSettingsKey, kPackagesKey));
  mapper.Load();
  return JoinRegPath(kPackagesKey, mapper.ValueNameOf(UpStr(AddBackslash(installRoot).string())));
}

std::string TQORWndState::ProgramKey(const std::filesystem::path& exePath) {
  return CommonKey(
      JoinRegPath(JoinRegPath(PackageKey(InstallRootText(exePath)), kProgramsKey), exePath.filename().string()));
}

TWindowPlacement TQORWndState::DefaultPlacement() {
  TWindowPlacement placement;
  placement.MaxPosition = {-ui::SystemMetric(ui::SystemMetricId::DialogFrameWidth),
                           -ui::SystemMetric(ui::SystemMetricId::DialogFrameHeight)};
  placement.Normal = kDefaultNormal;
  return placement;
}

bool TQORWndState::LoadPlacement(const std::filesystem::path& exePath, TWindowPlacement& placement) {
  const std::string key = exePath.empty() ? MakeMakerRegPath(kOwnPlacementKey) : ProgramKey(exePath);
  std::string bytes;
  if (RegReadBinary(RegRoot::CurrentUser, key, exePath.empty() ? kOwnPlacementValue : kPlacementValue, bytes)) {
    if (const auto stored = TWindowPlacement::Decode(bytes)) {
      placement = *stored;
      return true;
    }
  }
  placement = DefaultPlacement();
  return false;
}

bool TQORWndState::SavePlacement(const std::filesystem::path& exePath, const TWindowPlacement& placement) {
  const std::string key = exePath.empty() ? MakeMakerRegPath(kOwnPlacementKey) : ProgramKey(exePath);
  return RegWriteBinary(RegRoot::CurrentUser, key, exePath.empty() ? kOwnPlacementValue : kPlacementValue,
                        placement.Encode());
}

bool TQORWndState::SetUnanchorable(const std::filesystem::path& exePath, bool value) {
  return RegWriteBool(RegRoot::LocalMachine, ProgramKey(exePath), kUnanchorableValue, value);
}

bool TQORWndState::IsUnanchorable(const std::filesystem::path& exePath) {
  return RegFirstValueThat(RegRoot::LocalMachine, ProgramKey(exePath),
                           [](const RegValueView& value) { return CompareText3(value.name, kUnanchorableValue) == 1; })
      .has_value();
}

}  // namespace ventrolo
