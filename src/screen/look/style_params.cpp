#include "screen/look/style_params.h"

#include <algorithm>

#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/res_stream.h"
#include "base/safe_file_stream.h"
#include "base/settings.h"
#include "base/strings.h"
#include "screen/look/reg_mapper.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::size_t kStyleFileBuffer = 32768;
constexpr std::int32_t kHalvesWritten = 2;
constexpr std::int32_t kColorsPerHalf = 2;
constexpr std::string_view kStyleBinName = "style.bin";
constexpr std::string_view kStyleListName = "qorstyles.ini";
constexpr std::string_view kPackagesKey = "Common Settings\\Packages";
constexpr std::string_view kStylingKey = "Styling";
constexpr std::string_view kStylerValue = "Styler";
constexpr std::array<std::string_view, 2> kDirectionNames = {"horz", "vert"};
constexpr std::array<std::string_view, 2> kKindNames = {"lin", "exp"};

constexpr std::array<std::string_view, kStyleColorCount> kColorKeys = {
    "bkgr",    "lght",     "shdw",        "dksh",      "text",     "mmtx",         "mmat",       "smtx",
    "hlfr",    "tabs",     "atbk",        "itbk",      "ttxt",     "inttxt",       "hlbk",       "hlinbk",
    "hltxt",   "hlwfbfr",  "hlwfbtwinfr", "captwfbfr", "hlwfb2fr", "hlwfb2twinfr", "captwfb2fr", "wbftxt1",
    "wbftxt2", "wbf1txt1", "wbf1txt2",    "wfbicn1",   "wfbicn2"};

constexpr std::array<std::string_view, kStyleElementCount> kElementKeys = {
    "tlbr",      "popuptlbr", "tbbn",       "tbbnhl",        "tbbnhlpr",      "tbbncp",        "menu",
    "submenu",   "amenuitem", "asmenuitem", "bkgr",          "dlbg",          "stln",          "tabback",
    "tabact",    "tabunact",  "tabpoint",   "tabunactgroup", "tabpointgroup", "wfbr",          "wfbn",
    "wfbquadpr", "wfbnhl",    "wfbnhlpr",   "wfbncp",        "wfbhlgroup",    "wfbhlgrouppr",  "wfbr2",
    "wfb2n",     "wfb2nhl",   "wfb2nhlpr",  "wfb2ncp",       "wfb2hlgroup",   "wfb2hlgrouppr", "hints"};

constexpr std::array<TColor, kStyleColorCount> kDefaultColors = {
    RGBColor(210, 210, 210), RGBColor(210, 210, 210), RGBColor(192, 192, 192), RGBColor(143, 143, 143),
    RGBColor(0, 0, 0),       RGBColor(0, 0, 97),      RGBColor(0, 0, 0),       RGBColor(0, 0, 0),
    RGBColor(65, 129, 192),  RGBColor(192, 192, 192), RGBColor(175, 185, 209), RGBColor(210, 210, 210),
    RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(224, 241, 255), RGBColor(239, 239, 239),
    RGBColor(0, 0, 0),       RGBColor(239, 239, 239), RGBColor(239, 239, 239), RGBColor(239, 239, 239),
    RGBColor(239, 239, 239), RGBColor(239, 239, 239), RGBColor(239, 239, 239), RGBColor(239, 239, 239),
    RGBColor(0, 0, 128),     RGBColor(114, 114, 114), RGBColor(255, 255, 255), RGBColor(0, 0, 128),
    RGBColor(0, 0, 128)};

constexpr TGradientHalf Half(std::uint8_t direction, std::uint8_t kind, TColor from, TColor to) {
  return {direction, kind, from, to};
}
constexpr std::uint8_t H = kGradientHorizontal;
constexpr std::uint8_t V = kGradientVertical;
constexpr std::uint8_t L = kGradientLinear;
constexpr std::uint8_t E = kGradientExponential;
constexpr TColor C(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return RGBColor(r, g, b); }
constexpr TColor kBlack = C(0, 0, 0);
constexpr TColor kWhite = C(255, 255, 255);
/// The second half of the elements that use one part: never painted, kept as stored.
constexpr TGradientHalf kUnusedHalf = Half(V, E, kBlack, kBlack);

constexpr TGradientRecord Element(std::uint16_t steps, std::uint8_t parts, TGradientHalf one, TGradientHalf two) {
  return {steps, parts, {one, two}};
}

constexpr std::array<TGradientRecord, kStyleElementCount> kDefaultElements = {
    Element(128, 1, Half(H, L, C(210, 210, 210), C(239, 239, 239)), Half(H, L, C(178, 178, 178), C(225, 225, 225))),
    Element(128, 2, Half(H, L, C(239, 239, 239), C(225, 225, 225)), Half(H, L, C(225, 225, 225), C(192, 192, 192))),
    Element(20, 1, Half(V, L, kWhite, kWhite), Half(V, L, C(255, 237, 139), kWhite)),
    Element(20, 1, Half(V, L, C(239, 239, 239), kWhite), Half(V, L, C(209, 158, 52), C(222, 217, 112))),
    Element(20, 1, Half(V, L, C(239, 239, 239), kWhite), Half(V, L, kWhite, kWhite)),
    Element(20, 1, Half(V, L, C(178, 178, 178), C(210, 210, 210)), Half(V, L, C(255, 208, 0), kWhite)),
    Element(255, 1, Half(V, L, C(178, 178, 178), kWhite), Half(V, E, kWhite, kBlack)),
    Element(255, 1, Half(H, L, C(225, 225, 225), kWhite), Half(H, E, kWhite, kBlack)),
    Element(255, 1, Half(V, L, kWhite, C(224, 241, 255)), Half(V, L, C(255, 237, 139), kWhite)),
    Element(255, 1, Half(V, L, kWhite, C(224, 241, 255)), Half(V, L, C(255, 237, 139), kWhite)),
    Element(255, 1, Half(H, L, C(210, 210, 210), C(86, 103, 131)), Half(H, L, kWhite, kBlack)),
    Element(255, 1, Half(V, L, C(224, 228, 235), C(247, 247, 247)), Half(V, L, kWhite, kBlack)),
    Element(128, 2, Half(H, L, C(225, 225, 225), C(247, 247, 247)), Half(H, L, C(247, 247, 247), C(247, 247, 247))),
    Element(255, 2, Half(H, L, C(86, 103, 131), C(143, 158, 182)), Half(H, E, C(143, 158, 182), C(255, 255, 194))),
    Element(255, 2, Half(V, L, C(224, 248, 192), C(199, 242, 140)), Half(V, L, C(199, 242, 140), kWhite)),
    Element(255, 1, Half(V, L, C(216, 224, 226), C(216, 224, 226)), Half(V, L, C(210, 210, 210), C(210, 210, 210))),
    Element(255, 2, Half(V, L, C(240, 243, 244), kWhite), Half(V, L, C(216, 224, 226), C(171, 188, 192))),
    Element(255, 2, Half(V, L, C(255, 255, 194), C(255, 255, 194)), Half(V, E, C(255, 255, 194), C(255, 208, 0))),
    Element(255, 2, Half(V, L, C(255, 255, 208), kWhite), Half(V, E, C(255, 237, 139), C(255, 208, 0))),
    Element(128, 1, Half(V, L, kBlack, C(79, 79, 79)), kUnusedHalf),
    Element(128, 1, Half(V, L, kBlack, kBlack), kUnusedHalf),
    Element(255, 2, Half(V, L, C(255, 255, 208), kWhite), Half(V, E, C(255, 237, 139), C(255, 208, 0))),
    Element(128, 1, Half(V, L, kBlack, kBlack), kUnusedHalf),
    Element(128, 1, Half(V, L, kBlack, kBlack), kUnusedHalf),
    Element(128, 1, Half(V, L, kBlack, kBlack), kUnusedHalf),
    Element(255, 1, Half(V, L, C(209, 244, 161), C(232, 249, 208)), kUnusedHalf),
    Element(255, 1, Half(V, L, C(209, 244, 161), C(232, 249, 208)), kUnusedHalf),
    Element(128, 1, Half(V, L, C(200, 0, 30), C(79, 79, 79)), kUnusedHalf),
    Element(128, 1, Half(V, L, C(200, 30, 0), C(50, 50, 0)), kUnusedHalf),
    Element(128, 1, Half(V, L, C(200, 100, 0), C(100, 100, 0)), kUnusedHalf),
    Element(128, 1, Half(V, L, C(150, 130, 0), C(70, 90, 0)), kUnusedHalf),
    Element(128, 1, Half(V, L, C(209, 200, 230), C(232, 0, 100)), kUnusedHalf),
    Element(255, 1, Half(V, L, C(209, 244, 161), C(232, 249, 208)), kUnusedHalf),
    Element(255, 1, Half(V, L, C(209, 244, 161), C(232, 249, 208)), kUnusedHalf),
    Element(255, 1, Half(V, L, C(209, 244, 161), C(232, 249, 208)), kUnusedHalf),
};

int KeyIndex(std::string_view key, std::span<const std::string_view> keys) {
  const auto found = std::find(keys.begin(), keys.end(), key);
  return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

void ReadHalf(TBaseStream& stream, TGradientHalf& half) {
  stream.BeginReadValueBlockEmpty();
  const int direction = KeyIndex(stream.ReadStr(), kDirectionNames);
  if (direction >= 0) half.Direction = static_cast<std::uint8_t>(direction);
  const int kind = KeyIndex(stream.ReadStr(), kKindNames);
  if (kind >= 0) half.Kind = static_cast<std::uint8_t>(kind);
  const std::int32_t colors = std::min(stream.ReadLong(), kColorsPerHalf);
  if (colors >= 1 && stream.IsOK()) half.From = stream.ReadDWord();
  if (colors >= 2 && stream.IsOK()) half.To = stream.ReadDWord();
  stream.EndReadBlock();
}

void ReadElement(TBaseStream& stream, TGradientRecord& element) {
  stream.BeginReadValueBlockEmpty();
  element.Steps = stream.ReadWord();
  element.Parts = static_cast<std::uint8_t>(std::clamp(stream.ReadLong(), 1, 2));
  const std::int32_t halves = std::min(stream.ReadLong(), kHalvesWritten);
  for (std::int32_t i = 0; i < halves && stream.IsOK(); ++i)
    ReadHalf(stream, element.Half[static_cast<std::size_t>(i)]);
  stream.EndReadBlock();
}

void WriteElement(TBaseStream& stream, const TGradientRecord& element) {
  stream.BeginWriteEmptyHeader();
  stream.WriteWord(element.Steps);
  stream.WriteLong(element.Parts);
  stream.WriteLong(kHalvesWritten);
  for (const TGradientHalf& half : element.Half) {
    stream.BeginWriteEmptyHeader();
    stream.WriteStr(kDirectionNames[half.Direction == kGradientVertical ? 1 : 0]);
    stream.WriteStr(kKindNames[half.Kind == kGradientExponential ? 1 : 0]);
    stream.WriteLong(kColorsPerHalf);
    stream.WriteDWord(half.From);
    stream.WriteDWord(half.To);
    stream.EndWriteValueBlock();
  }
  stream.EndWriteValueBlock();
}

std::filesystem::path InstallRoot() { return FindInstallRoot(GetAppDir()); }

}  // namespace

const std::array<std::string_view, kStyleColorCount>& StyleColorKeys() { return kColorKeys; }
const std::array<std::string_view, kStyleElementCount>& StyleElementKeys() { return kElementKeys; }

TOffice2007StyleParams::TOffice2007StyleParams() { SetDefaults(); }

void TOffice2007StyleParams::SetDefaults() {
  Elements = kDefaultElements;
  Colors = kDefaultColors;
}

TOffice2007StyleParams TOffice2007StyleParams::DefaultSet() {
  TOffice2007StyleParams set;
  set.LoadFromResource(kDefaultStyleResource);
  if (!set.LoadStyleBin()) set.LoadFromStyleFile(kDefaultStyleName);
  return set;
}

TOffice2007StyleParams TOffice2007StyleParams::CreateNamed(const std::filesystem::path& file) {
  TOffice2007StyleParams set;
  set.LoadFromResource(kDefaultStyleResource);
  if (!set.LoadFromFile(file)) throw EFail("The style file " + file.string() + " could not be read.");
  return set;
}

bool TOffice2007StyleParams::SameAs(const TOffice2007StyleParams& other) const {
  if (&other == this) return true;
  return Colors == other.Colors && Elements == other.Elements;
}

bool TOffice2007StyleParams::ReadFrom(TBaseStream& stream) {
  bool color_found = false;
  bool element_found = false;
  stream.BeginReadValueBlockEmpty();
  stream.BeginReadValueBlockEmpty();
  const std::int32_t colors = stream.ReadLong();
  for (std::int32_t i = 0; i < colors && stream.IsOK(); ++i) {
    const std::string key = stream.ReadStr();
    const TColor color = stream.ReadDWord();
    const int index = KeyIndex(key, kColorKeys);
    if (index < 0 || !stream.IsOK()) continue;
    Colors[static_cast<std::size_t>(index)] = color;
    color_found = true;
  }
  stream.EndReadBlock();
  if (color_found && stream.IsOK()) {
    stream.BeginReadValueBlockEmpty();
    const std::int32_t elements = stream.ReadLong();
    for (std::int32_t i = 0; i < elements && stream.IsOK(); ++i) {
      const int index = KeyIndex(stream.ReadStr(), kElementKeys);
      TGradientRecord scratch;
      ReadElement(stream, index >= 0 ? Elements[static_cast<std::size_t>(index)] : scratch);
      if (index >= 0 && stream.IsOK()) element_found = true;
    }
    stream.EndReadBlock();
  }
  stream.EndReadBlock();
  return color_found && element_found && stream.IsOK();
}

void TOffice2007StyleParams::WriteTo(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(static_cast<std::int32_t>(kStyleColorCount));
  for (std::size_t i = 0; i < kStyleColorCount; ++i) {
    stream.WriteStr(kColorKeys[i]);
    stream.WriteDWord(Colors[i]);
  }
  stream.EndWriteValueBlock();
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(static_cast<std::int32_t>(kStyleElementCount));
  for (std::size_t i = 0; i < kStyleElementCount; ++i) {
    stream.WriteStr(kElementKeys[i]);
    WriteElement(stream, Elements[i]);
  }
  stream.EndWriteValueBlock();
  stream.EndWriteValueBlock();
}

bool TOffice2007StyleParams::LoadFromStream(TBaseStream& stream) {
  if (!stream.IsOK()) return false;
  // A damaged or cut set is refused whole, so that the look in use stands.
  TOffice2007StyleParams read = *this;
  const bool complete = read.ReadFrom(stream);
  if (!stream.IsOK()) return false;
  *this = read;
  return complete;
}

bool TOffice2007StyleParams::LoadFromFile(const std::filesystem::path& file) {
  if (file.empty()) return false;
  TBufStream stream(file, FileOpenMode::Read, kStyleFileBuffer);
  return LoadFromStream(stream);
}

bool TOffice2007StyleParams::LoadFromResource(std::string_view name) {
  TResStream stream(sys::kResourceStyles, name);
  return LoadFromStream(stream);
}

bool TOffice2007StyleParams::LoadStyleBin() { return LoadFromFile(StyleBinPath()); }

bool TOffice2007StyleParams::SaveStyleBin() const {
  TSafeFileStream stream(StyleBinPath());
  if (!stream.IsOK()) return false;
  WriteTo(stream);
  return stream.Close();
}

bool TOffice2007StyleParams::LoadFromStyleFile(std::string_view style_name) {
  const std::string file = StyleFileOfName(style_name);
  if (file.empty()) return false;
  return LoadFromFile(file) || LoadFromFile(InstallRoot() / file);
}

bool TOffice2007StyleParams::LoadNamed(std::string_view style_name, std::string_view resource_name) {
  return LoadFromStyleFile(style_name) || LoadFromResource(resource_name);
}

std::filesystem::path StyleListFile() {
  std::filesystem::path root = InstallRoot();
  if (root.empty()) root = GetAppDir();
  return root / kStyleListName;
}

std::filesystem::path StyleBinPath() { return GetCommonDataPath({}, true) / kStyleBinName; }

std::string StyleFileOfName(std::string_view style_name) {
  SetProfileFileFallback(kStyleListName, InstallRoot() / kStyleListName);
  std::string value;
  ReadProfileStr(kStyleListSection, style_name, "", kStyleListName, value);
  return value;
}

std::string StylerKeyPath() {
  TRegMapper mapper{std::string(kPackagesKey)};
  std::string root = InstallRoot().string();
  if (root.empty()) root = GetAppDir().string();
  const std::string number = mapper.ValueNameOf(UpStr(root));
  return JoinRegPath(JoinRegPath(kPackagesKey, number), kStylingKey);
}

TStylerParams::TStylerParams() { Load(); }

void TStylerParams::Load() {
  std::uint32_t stored = 0;
  if (!UserRegReadCompact(StylerKeyPath(), kStylerValue, stored)) return;
  // A kind this program does not know is taken as the gradient styler.
  Kind = stored == 0 ? TStylerKind::System : TStylerKind::Gradient;
}

void TStylerParams::Save() const {
  UserRegWriteCompact(StylerKeyPath(), kStylerValue, static_cast<std::uint32_t>(Kind));
}

}  // namespace ventrolo
