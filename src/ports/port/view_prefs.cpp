#include "ports/port/view_prefs.h"

#include <span>

#include "base/numbers.h"
#include "base/profile.h"
#include "base/resources.h"
#include "base/text_words.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

// The profile key names are strings of the string table (resources/strings/ports.txt). The settings
// under 12701, 12702, 12710 and 12712 are read by no editor; they stay in the profile as they are.
namespace key {
inline constexpr ResId kPageFrame{12700};
inline constexpr ResId kUnits{12703};
inline constexpr ResId kShowGrid{12704};
inline constexpr ResId kSnapToGrid{12705};
inline constexpr ResId kGridKind{12706};
inline constexpr ResId kGridSteps{12707};
inline constexpr ResId kShowTextMarker{12708};
inline constexpr ResId kMarkColor{12711};
inline constexpr ResId kAntialiasing{12713};
inline constexpr ResId kFolderFlag{12714};
inline constexpr ResId kShowAtomNames{12715};
inline constexpr ResId kFolderSection{12750};
inline constexpr ResId kDocumentFolder{12751};
inline constexpr ResId kSecondFolder{12752};
}  // namespace key

inline constexpr std::string_view kRulerMarksKey = "RULLERMARKS";
inline constexpr int kGridStepDecimals = 4;
inline constexpr std::string_view kGridStepDelimiters = ",";

// Set by LoadViewPref, which start-up calls once.
bool loaded = false;
bool documentFolderDefaulted = false;

/// A byte field keeps the low byte of the stored integer, as the stored form always has.
std::uint8_t ReadByte(std::string_view keyName, std::uint8_t defaultValue) {
  return static_cast<std::uint8_t>(ReadVentroInt(keyName, defaultValue));
}

std::filesystem::path ReadPath(std::string_view section, std::string_view keyName) {
  std::string text;
  ReadProfileStr(section, keyName, {}, kDefaultProfile, text);
  return std::filesystem::path(text);
}

struct ByteField {
  ResId key;
  std::uint8_t TViewPref::*field;
};

// In the order in which they are read.
constexpr ByteField kLeadingBytes[] = {
    {key::kPageFrame, &TViewPref::PageFrame}, {key::kUnits, &TViewPref::Units},
    {key::kShowGrid, &TViewPref::ShowGrid},   {key::kSnapToGrid, &TViewPref::SnapToGrid},
    {key::kGridKind, &TViewPref::GridKind},
};
constexpr ByteField kTrailingBytes[] = {
    {key::kShowTextMarker, &TViewPref::ShowTextMarker},
    {key::kAntialiasing, &TViewPref::Antialiasing},
    {key::kFolderFlag, &TViewPref::FolderFlag},
    {key::kShowAtomNames, &TViewPref::ShowAtomNames},
};

}  // namespace

TViewPref& ViewPref() {
  static TViewPref preferences;
  return preferences;
}

bool DocumentFolderDefaulted() { return documentFolderDefaulted; }

std::string GridStepsText(float x, float y) {
  return FormatFixed(x, kGridStepDecimals) + std::string(kGridStepDelimiters) + FormatFixed(y, kGridStepDecimals);
}

void ParseGridSteps(std::string_view text, float& x, float& y) {
  const auto step = [&](std::size_t n) {
    float value = kDefaultGridStep;
    return TextToSingle(ExtractWord(n, text, kGridStepDelimiters), value) ? value : kDefaultGridStep;
  };
  x = step(1);
  y = step(2);
}

void LoadViewPref() {
  if (loaded) return;
  loaded = true;
  TViewPref& pref = ViewPref();
  const TViewPref defaults;
  for (const ByteField& byte : kLeadingBytes) pref.*byte.field = ReadByte(LoadResStr(byte.key), defaults.*byte.field);
  pref.RulerMarks = ReadByte(kRulerMarksKey, defaults.RulerMarks);

  std::string steps;
  ReadVentroStr(LoadResStr(key::kGridSteps), {}, steps);
  ParseGridSteps(steps, pref.GridStepX, pref.GridStepY);

  for (const ByteField& byte : kTrailingBytes) pref.*byte.field = ReadByte(LoadResStr(byte.key), defaults.*byte.field);
  pref.MarkColor = static_cast<std::uint32_t>(
      ReadVentroIntText(LoadResStr(key::kMarkColor), static_cast<std::int32_t>(defaults.MarkColor)));

  pref.DocumentFolder = ReadPath(LoadResStr(key::kFolderSection), LoadResStr(key::kDocumentFolder));
  if (pref.DocumentFolder.empty()) {
    pref.DocumentFolder = sys::DocumentsFolder();
    documentFolderDefaulted = true;
  } else {
    documentFolderDefaulted = pref.FolderFlag != 0;
  }
  pref.SecondFolder = ReadPath(kVentroSection, LoadResStr(key::kSecondFolder));
  if (pref.SecondFolder.empty()) pref.SecondFolder = pref.DocumentFolder;
}

void SaveViewPref() {
  const TViewPref& pref = ViewPref();
  for (const std::span<const ByteField> fields :
       {std::span<const ByteField>(kLeadingBytes), std::span<const ByteField>(kTrailingBytes)}) {
    for (const ByteField& byte : fields) WriteVentroInt(LoadResStr(byte.key), pref.*byte.field);
  }
  WriteVentroInt(kRulerMarksKey, pref.RulerMarks);
  WriteVentroStr(LoadResStr(key::kGridSteps), GridStepsText(pref.GridStepX, pref.GridStepY));
  WriteVentroInt(LoadResStr(key::kMarkColor), static_cast<std::int32_t>(pref.MarkColor));
  WriteProfileStr(LoadResStr(key::kFolderSection), LoadResStr(key::kDocumentFolder), pref.DocumentFolder.string());
  WriteVentroStr(LoadResStr(key::kSecondFolder), pref.SecondFolder.string());
}

}  // namespace ventrolo
