#include <algorithm>
#include <cmath>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/resource_messages.h"
#include "document/pages/picture.h"
#include "document/styles/par_format.h"
#include "edmol/bridge/picture_molecules.h"
#include "filters/chm/chm_processor.h"
#include "filters/chm/chm_stream.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

namespace {

constexpr std::string_view kFallbackFont = "MS Sans Serif";
constexpr TColor kBlack = 0;
constexpr TColor kWhite = 0xFFFFFF;
/// Colour indices 0 and 1 are fixed; the file's table starts at 2.
constexpr std::int32_t kFirstTableColor = 2;
constexpr std::uint16_t kFillerWord = 0xFFFF;
constexpr std::int64_t kReservedBytes = 120;
constexpr std::int32_t kTwentiethsPerPoint = 20;

/// Bytes of the ignored records that are skipped whole.
constexpr std::int64_t kAtomEntryBytes = 13;
constexpr std::int64_t kAtomEntryBytesA = 15;
constexpr std::int64_t kBondEntryBytes = 6;
constexpr std::int64_t kPointBytes = 4;
constexpr std::int64_t kOrderEntryBytes = 4;
/// A word and three points before the bytes of an embedded block.
constexpr std::int64_t kBlockHeaderBytes = 14;
/// The least bytes that one atom and one bond take in the file.
constexpr std::int64_t kMinAtomBytes = 8;
constexpr std::int64_t kMinBondBytes = 6;

enum TJustificationCode : std::int8_t { kJustRight = -1, kJustCentre = 1, kJustFull = 2 };

/// More items of a count than the bytes left in the stream can hold.
bool CountTooLarge(const TBaseStream& stream, std::int64_t count, std::int64_t bytesEach) {
  const std::int64_t left = stream.Remaining();
  return left >= 0 && count * bytesEach > left;
}

}  // namespace

namespace chm {

std::int32_t ToUnits(std::int32_t fileValue) {
  const double units = static_cast<double>(fileValue) * kPictureResolution / kFileUnitsPerInch;
  const double rounded = units < 0 ? std::ceil(units - 0.5) : std::floor(units + 0.5);
  return static_cast<std::int32_t>(std::clamp(rounded, -2147483647.0, 2147483647.0));
}

std::optional<std::int16_t> ToFile(double units) {
  if (!std::isfinite(units)) return std::nullopt;
  const double value = units * kFileUnitsPerInch / kPictureResolution;
  const double rounded = value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
  if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

}  // namespace chm

// --- Lookups ------------------------------------------------------------------------------------------------------

TColor TCHMProcessor::ColorFromIndex(std::int32_t index) const {
  if (index == 0) return kBlack;
  if (index == 1) return kWhite;
  const std::int64_t entry = static_cast<std::int64_t>(index) - kFirstTableColor;
  if (entry >= 0 && entry < static_cast<std::int64_t>(colors_.size())) return colors_[static_cast<std::size_t>(entry)];
  return kBlack;
}

std::string TCHMProcessor::FontNameFromID(std::int32_t id) const {
  const auto found = std::find_if(fonts_.begin(), fonts_.end(), [id](const TFontDesc& f) { return f.Id == id; });
  return found != fonts_.end() ? found->Name : std::string(kFallbackFont);
}

std::uint8_t TCHMProcessor::AlignmentFromJustification(std::int8_t justification) {
  switch (justification) {
    case kJustRight:
      return kJustifyRight;
    case kJustCentre:
      return kJustifyCentre;
    case kJustFull:
      return kJustifyBoth;
    default:
      return kJustifyLeft;
  }
}

// --- Document -----------------------------------------------------------------------------------------------------

std::unique_ptr<TPicture> TCHMProcessor::ReadDocument(TBaseStream& stream, TRefusal& refusal) {
  refusal = TRefusal::Damaged;
  stream_ = &stream;
  if (stream.Status() != 0) return nullptr;
  const char signature = stream.ReadChar();
  const char version = stream.ReadChar();
  if (signature != chm::kSignature) {
    refusal = stream.Status() == 0 ? TRefusal::Format : TRefusal::Damaged;
    return nullptr;
  }
  if (stream.Status() != 0) return nullptr;
  if (version < chm::kOldestVersion) {
    refusal = TRefusal::TooOld;
    return nullptr;
  }
  if (version > chm::kNewestVersion) {
    refusal = TRefusal::TooNew;
    return nullptr;
  }
  version_ = version;
  picture_ = std::make_unique<TPicture>(nullptr, chm::kPictureResolution);
  if (!ReadRecords()) {
    picture_.reset();
    return nullptr;
  }
  SplitMoleculesIntoFragments(*picture_);
  refusal = TRefusal::None;
  return std::move(picture_);
}

bool TCHMProcessor::ReadRecords() {
  TBaseStream& s = *stream_;
  if (chm::ReadWordBE(s) != 0) return false;
  if (version_ >= chm::kNewestVersion) chm::ReadWordBE(s);
  if (!ReadAtomsAndBonds()) return false;
  ReadGraphics();
  ReadCurves();
  ReadTexts();
  if (!atoms_.empty() && !ReadRuns(chm::kRunAtoms)) return false;
  if (!bonds_.empty() && !ReadRuns(chm::kRunBonds)) return false;
  if (!graphics_.empty() && !ReadRuns(chm::kRunGraphics)) return false;
  if (!curves_.empty() && !ReadRuns(chm::kRunCurves)) return false;
  if (!SkipObjectOrder()) return false;
  ReadFonts();
  chm::SkipBytes(s, kReservedBytes);
  const TRect rect = chm::ReadRectBE(s);
  documentRect_ = {chm::ToUnits(rect.Left), chm::ToUnits(rect.Top), chm::ToUnits(rect.Right),
                   chm::ToUnits(rect.Bottom)};
  if (!SkipEmbeddedBlocks()) return false;
  ReadColors();
  ReadSettings();
  if (s.Status() != 0) return false;
  ApplyRuns();
  // A structure that the molecule refuses in part is not taken for a good file.
  if (!BuildMolecule()) return false;
  ConvertTexts();
  ConvertGraphics();
  ConvertCurves();
  MoveObjects(documentRect_);
  return true;
}

// --- Sections -----------------------------------------------------------------------------------------------------

std::uint16_t TCHMProcessor::TypeSize(std::uint16_t value) const {
  return version_ >= chm::kNewestVersion ? static_cast<std::uint16_t>(value / kTwentiethsPerPoint) : value;
}

bool TCHMProcessor::ReadAtomsAndBonds() {
  TBaseStream& s = *stream_;
  const std::uint16_t atomCount = chm::ReadWordBE(s);
  if (CountTooLarge(s, atomCount, kMinAtomBytes)) return false;
  atoms_.resize(atomCount);
  for (TMemAtom& atom : atoms_) {
    const TPoint p = chm::ReadPointBE(s);
    atom.X = chm::ToUnits(p.X);
    atom.Y = chm::ToUnits(p.Y);
  }
  for (TMemAtom& atom : atoms_) atom.Kind = s.ReadByte();
  chm::SkipBytes(s, 2 * static_cast<std::int64_t>(atomCount));
  if (version_ >= chm::kVersionZ) {
    const std::int64_t entries = chm::ReadWordBE(s);
    chm::SkipBytes(s, entries * (version_ >= chm::kNewestVersion ? kAtomEntryBytesA : kAtomEntryBytes));
  }
  for (TMemAtom& atom : atoms_) {
    const std::uint8_t length = s.ReadByte();
    std::string label = s.ReadBytes(length);
    if (!label.empty() && label.front() != '\0') atom.Label = std::move(label);
  }
  const std::uint16_t bondCount = chm::ReadWordBE(s);
  if (CountTooLarge(s, bondCount, kMinBondBytes)) return false;
  bonds_.resize(bondCount);
  for (TMemBond& bond : bonds_) {
    bond.End = chm::ReadWordBE(s);
    bond.Begin = chm::ReadWordBE(s);
    if (bond.End >= atomCount || bond.Begin >= atomCount) return false;
    bond.Order = s.ReadByte();
    bond.Style = s.ReadByte();
  }
  if (version_ >= chm::kVersionZ) {
    const std::int64_t entries = chm::ReadWordBE(s);
    chm::SkipBytes(s, entries * kBondEntryBytes);
  }
  const std::int64_t points = chm::ReadWordBE(s);
  chm::SkipBytes(s, points * kPointBytes);
  return true;
}

void TCHMProcessor::ReadGraphics() {
  TBaseStream& s = *stream_;
  const std::uint16_t count = chm::ReadWordBE(s);
  constexpr std::int64_t kGraphicBytes = 11;
  if (CountTooLarge(s, count, kGraphicBytes)) {
    s.Error(kStreamReadError, s.GetPos());
    return;
  }
  graphics_.resize(count);
  for (TArrowMem& graphic : graphics_) {
    graphic.Kind = s.ReadShortInt();
    const TPoint p1 = chm::ReadPointBE(s);
    const TPoint p2 = chm::ReadPointBE(s);
    graphic.P1 = {chm::ToUnits(p1.X), chm::ToUnits(p1.Y)};
    graphic.P2 = {chm::ToUnits(p2.X), chm::ToUnits(p2.Y)};
    chm::ReadWordBE(s);
  }
  if (s.Status() != 0) graphics_.clear();
}

void TCHMProcessor::ReadCurves() {
  TBaseStream& s = *stream_;
  const std::uint16_t count = chm::ReadWordBE(s);
  for (std::uint16_t i = 0; i < count && s.Status() == 0; ++i) {
    TSplineMem curve;
    const std::uint16_t points = chm::ReadWordBE(s);
    chm::ReadWordBE(s);
    curve.Flags = s.ReadByte();
    if (CountTooLarge(s, points, kPointBytes)) {
      s.Error(kStreamReadError, s.GetPos());
      break;
    }
    curve.Points.reserve(points);
    for (std::uint16_t k = 0; k < points; ++k) {
      const TPoint p = chm::ReadPointBE(s);
      curve.Points.push_back({static_cast<float>(chm::ToUnits(p.X)), static_cast<float>(chm::ToUnits(p.Y))});
    }
    curves_.push_back(std::move(curve));
  }
  if (s.Status() != 0) curves_.clear();
}

void TCHMProcessor::ReadTexts() {
  TBaseStream& s = *stream_;
  constexpr std::int64_t kRunBytes = 10;
  while (s.Status() == 0) {
    const std::int16_t length = chm::ReadSmallIntBE(s);
    if (length == 0) break;
    TStoreTextMem text;
    chm::ReadWordBE(s);
    text.Rotation = chm::ReadSmallIntBE(s);
    chm::ReadWordBE(s);
    text.LineHeight = TypeSize(chm::ReadWordBE(s));
    const TPoint position = chm::ReadPointBE(s);
    text.Position = {chm::ToUnits(position.X), chm::ToUnits(position.Y)};
    text.Justification = s.ReadShortInt();
    const TRect bounds = chm::ReadRectBE(s);
    text.Bounds = {chm::ToUnits(bounds.Left), chm::ToUnits(bounds.Top), chm::ToUnits(bounds.Right),
                   chm::ToUnits(bounds.Bottom)};
    const std::int64_t lineWords = chm::ReadWordBE(s);
    chm::SkipBytes(s, 2 * lineWords);
    const std::uint16_t runCount = chm::ReadWordBE(s);
    if (CountTooLarge(s, runCount, kRunBytes)) {
      s.Error(kStreamReadError, s.GetPos());
      break;
    }
    for (std::uint16_t i = 0; i < runCount; ++i) {
      TCHMStyleRun run;
      run.First = chm::ReadWordBE(s);
      run.Font = chm::ReadWordBE(s);
      run.Face = s.ReadByte();
      s.ReadByte();
      run.Size = TypeSize(chm::ReadWordBE(s));
      run.Color = chm::ReadWordBE(s);
      text.Runs.push_back(run);
    }
    if (length > 0) {
      text.Chars = s.ReadBytes(static_cast<std::size_t>(length));
      if (s.Status() == 0) texts_.push_back(std::move(text));
      continue;
    }
    const std::int32_t atomIndex = -static_cast<std::int32_t>(length) - 1;
    if (atomIndex < static_cast<std::int32_t>(atoms_.size()) && !text.Runs.empty()) {
      TMemAtom& atom = atoms_[static_cast<std::size_t>(atomIndex)];
      const TCHMStyleRun& run = text.Runs.front();
      atom.Color = run.Color;
      atom.LabelFont = run.Font;
      atom.LabelSize = run.Size;
      atom.LabelFace = run.Face;
    }
  }
}

bool TCHMProcessor::ReadRuns(std::uint8_t kind) {
  TBaseStream& s = *stream_;
  while (true) {
    TCHMColorRun run;
    run.Kind = kind;
    run.Value = chm::ReadSmallIntBE(s);
    run.End = chm::ReadSmallIntBE(s);
    if (s.Status() != 0) return false;
    runs_.push_back(run);
    if (run.End < 0) return true;
  }
}

bool TCHMProcessor::SkipObjectOrder() {
  TBaseStream& s = *stream_;
  std::uint16_t count = kFillerWord;
  while (count == kFillerWord) {
    count = chm::ReadWordBE(s);
    if (s.Status() != 0) return false;
  }
  chm::SkipBytes(s, static_cast<std::int64_t>(count) * kOrderEntryBytes);
  return s.Status() == 0;
}

void TCHMProcessor::ReadFonts() {
  TBaseStream& s = *stream_;
  const std::uint16_t count = chm::ReadWordBE(s);
  for (std::uint16_t i = 0; i < count && s.Status() == 0; ++i) {
    TFontDesc font;
    font.Id = chm::ReadSmallIntBE(s);
    const std::uint8_t length = s.ReadByte();
    font.Name = s.ReadBytes(length);
    // A font without a name is left out.
    if (s.Status() == 0 && !font.Name.empty()) fonts_.push_back(std::move(font));
  }
}

bool TCHMProcessor::SkipEmbeddedBlocks() {
  TBaseStream& s = *stream_;
  while (true) {
    const std::int32_t length = chm::ReadLongBE(s);
    if (s.Status() != 0) return false;
    if (length < 0) return true;
    chm::SkipBytes(s, kBlockHeaderBytes);
    chm::SkipBytes(s, length);
    if (s.Status() != 0) return false;
  }
}

void TCHMProcessor::ReadColors() {
  TBaseStream& s = *stream_;
  const std::uint16_t count = chm::ReadWordBE(s);
  constexpr std::int64_t kColorBytes = 6;
  if (CountTooLarge(s, count, kColorBytes)) {
    s.Error(kStreamReadError, s.GetPos());
    return;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    const auto red = static_cast<std::uint8_t>(chm::ReadWordBE(s) & 0xFF);
    const auto green = static_cast<std::uint8_t>(chm::ReadWordBE(s) & 0xFF);
    const auto blue = static_cast<std::uint8_t>(chm::ReadWordBE(s) & 0xFF);
    colors_.push_back(RGBColor(red, green, blue));
  }
}

void TCHMProcessor::ReadSettings() {
  TBaseStream& s = *stream_;
  chm::ReadWordBE(s);
  settings_.BoldWidth = chm::ToUnits(chm::ReadWordBE(s));
  settings_.LabelFont = chm::ReadWordBE(s);
  settings_.LabelFace = s.ReadByte();
  settings_.LabelSize = TypeSize(chm::ReadWordBE(s));
  chm::ReadWordBE(s);
  chm::ReadWordBE(s);
  s.ReadByte();
  chm::ReadWordBE(s);
  settings_.LineWidth = chm::ToUnits(chm::ReadSmallIntBE(s));
  settings_.BondSpacing = chm::ReadWordBE(s);
  chm::ReadWordBE(s);
  s.ReadByte();
  s.ReadByte();
  settings_.HashSpacing = chm::ToUnits(chm::ReadWordBE(s));
  chm::ReadPointBE(s);
  chm::ReadPointBE(s);
  chm::ReadWordBE(s);
  chm::ReadWordBE(s);
}

void TCHMProcessor::ApplyRuns() {
  auto setColor = [this](std::uint8_t kind, std::size_t item, std::int32_t value) {
    switch (kind) {
      case chm::kRunAtoms:
        if (item < atoms_.size()) atoms_[item].Color = value;
        break;
      case chm::kRunBonds:
        if (item < bonds_.size()) bonds_[item].Color = value;
        break;
      case chm::kRunGraphics:
        if (item < graphics_.size()) graphics_[item].Color = value;
        break;
      case chm::kRunCurves:
        if (item < curves_.size()) curves_[item].Color = value;
        break;
      default:
        break;
    }
  };
  auto itemCount = [this](std::uint8_t kind) -> std::size_t {
    switch (kind) {
      case chm::kRunAtoms:
        return atoms_.size();
      case chm::kRunBonds:
        return bonds_.size();
      case chm::kRunGraphics:
        return graphics_.size();
      case chm::kRunCurves:
        return curves_.size();
      default:
        return 0;
    }
  };
  std::uint8_t kind = 0;
  std::size_t start = 0;
  for (const TCHMColorRun& run : runs_) {
    if (run.Kind != kind) {
      kind = run.Kind;
      start = 0;
    }
    const std::size_t count = itemCount(kind);
    const std::size_t end = run.End < 0 ? count : std::min(count, static_cast<std::size_t>(run.End));
    for (std::size_t i = start; i < end; ++i) setColor(kind, i, run.Value);
    start = run.End < 0 ? count : static_cast<std::size_t>(run.End);
  }
}

// --- Entry --------------------------------------------------------------------------------------------------------

namespace {

/// The text of the message for a version older than the reader knows.
constexpr ResId kFileVersionTooOld{8150};

void ShowRefusal(TCHMProcessor::TRefusal refusal, const std::string& fileName) {
  switch (refusal) {
    case TCHMProcessor::TRefusal::Format:
      ShowFileFormatError(fileName);
      break;
    case TCHMProcessor::TRefusal::TooOld:
      ShowResError(res::kCaptionQuestion, kFileVersionTooOld, fileName);
      break;
    case TCHMProcessor::TRefusal::TooNew:
      ShowFileVersionError(fileName);
      break;
    default:
      ShowFileReadError(fileName);
      break;
  }
}

}  // namespace

std::unique_ptr<TPicture> ImportCHM(TBaseStream& stream, const std::string& fileName, bool showErrors) {
  TCHMProcessor::TRefusal refusal = TCHMProcessor::TRefusal::Damaged;
  std::unique_ptr<TPicture> picture;
  try {
    TCHMProcessor processor;
    picture = processor.ReadDocument(stream, refusal);
  } catch (const EQORException&) {
    picture.reset();
    refusal = TCHMProcessor::TRefusal::Damaged;
  }
  if (!picture && showErrors) ShowRefusal(refusal, fileName);
  return picture;
}

}  // namespace ventrolo
