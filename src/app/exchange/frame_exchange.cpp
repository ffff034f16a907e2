#include "app/exchange/frame_exchange.h"

#include <array>
#include <map>
#include <utility>

#include "app/host/com_stream.h"
#include "app/host/qor_manager.h"
#include "base/crc.h"
#include "base/mem_stream.h"
#include "base/prompt.h"
#include "base/resources.h"
#include "base/strings.h"
#include "controls/dialogs/file_dialogs.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "system/guid.h"

namespace ventrolo {
namespace {

constexpr ResId kSettingsFilter{65078};
constexpr ResId kSettingsTitle{65079};
constexpr ResId kSettingsNotWritten{65080};
constexpr ResId kSettingsCaption{65081};

constexpr std::uint8_t kPictureBlockTag = 0;
constexpr std::int32_t kTempDocumentNumber = 0;
constexpr std::string_view kSettingsMask = "*.xml";
constexpr std::string_view kSettingsExtension = "xml";
constexpr std::string_view kSettingsDefaultName = "QOR.xml";

/// Kinds that have an external number; the others answer 0.
const std::map<std::uint8_t, std::int32_t>& ObjectTypeNumbers() {
  static const std::map<std::uint8_t, std::int32_t> numbers{
      {kGraphEdMol, 1},    {kGraphLine, 2},   {kGraphPolyline, 3}, {kGraphRect, 4},    {kGraphRoundRect, 5},
      {kGraphEllipse, 6},  {kGraphArc, 7},    {kGraphPolygon, 8},  {kGraphText, 9},    {kGraphBrackets, 10},
      {kGraphCallout, 11}, {kGraphGroup, 12}, {200, 13},           {211, 14},          {212, 15},
      {213, 15},           {220, 16},         {255, 17},           {kGraphBitmap, 18}, {kGraphOneBracket, 19},
  };
  return numbers;
}

enum class EndOrder : std::uint8_t { Unchanged, Ascending, Descending };

struct BondCode {
  std::uint8_t order = 0;
  /// The variant byte of wedge and hash bonds; nullopt keeps it.
  std::optional<std::uint8_t> variant;
  EndOrder ends = EndOrder::Unchanged;
};

/// Codes 1..13 at index code - 1.
constexpr std::array<BondCode, kLastBondTypeCode> kBondCodes{{
    {kOrderSingle, std::nullopt, EndOrder::Unchanged},
    {kOrderDouble, std::nullopt, EndOrder::Unchanged},
    {kOrderTriple, std::nullopt, EndOrder::Unchanged},
    {kOrderWedge, 0, EndOrder::Ascending},
    {kOrderWedge, 0, EndOrder::Descending},
    {kOrderWedge, kWedgeBand, EndOrder::Unchanged},
    {kOrderHash, 0, EndOrder::Ascending},
    {kOrderHash, 0, EndOrder::Descending},
    {kOrderHash, kWedgeBand, EndOrder::Unchanged},
    {kOrderHash, kHashDashed, EndOrder::Unchanged},
    {kOrderCoordinating, std::nullopt, EndOrder::Ascending},
    {kOrderCoordinating, std::nullopt, EndOrder::Descending},
    {kOrderWavy, std::nullopt, EndOrder::Unchanged},
}};

/// Whether the first end atom comes before the second in the molecule's atom list; a bond without both ends
/// in one molecule counts as ascending.
bool EndsAscending(const TEdBond& bond) {
  if (!bond.Atom1 || !bond.Atom2 || !bond.Atom1->Owner) return true;
  const TEdMol& molecule = *bond.Atom1->Owner;
  return molecule.IndexOfAtom(bond.Atom1) < molecule.IndexOfAtom(bond.Atom2);
}

bool HoldsKind(const TPicture& picture, std::uint8_t kind) {
  for (const TGraphObject* object : picture.Objects()) {
    if (object && object->Kind == kind) return true;
  }
  return false;
}

}  // namespace

std::int32_t GetObjectTypeNumber(std::uint8_t kind) {
  const auto& numbers = ObjectTypeNumbers();
  const auto found = numbers.find(kind);
  return found == numbers.end() ? 0 : found->second;
}

void SetBondTypeCode(TEdBond& bond, std::int32_t code) {
  if (code < 1 || code > kLastBondTypeCode) return;
  const BondCode& wanted = kBondCodes[static_cast<std::size_t>(code - 1)];
  bond.SetOrder(wanted.order);
  if (wanted.variant) bond.Position = *wanted.variant;
  if (wanted.ends == EndOrder::Unchanged) return;
  if (EndsAscending(bond) != (wanted.ends == EndOrder::Ascending)) std::swap(bond.Atom1, bond.Atom2);
}

std::int32_t GetBondTypeCode(const TEdBond* bond) {
  if (!bond) return 0;
  const bool ascending = EndsAscending(*bond);
  switch (bond->Order) {
    case kOrderSingle:
    case kOrderDouble:
    case kOrderTriple:
      return bond->Order;
    case kOrderWedge:
      if (bond->Position == kWedgeBand) return 6;
      return ascending ? 4 : 5;
    case kOrderHash:
      if (bond->Position == kWedgeBand) return 9;
      if (bond->Position == kHashDashed) return 10;
      return ascending ? 7 : 8;
    case kOrderCoordinating:
      return ascending ? 11 : 12;
    case kOrderWavy:
      return 13;
    default:
      return 0;
  }
}

std::unique_ptr<IComStream> PictureToComStream(TPicture* picture) {
  if (!picture) return nullptr;
  TMemStream memory;
  memory.BeginWriteBlock(kPictureBlockTag);
  if (HoldsKind(*picture, kGraphBitmap)) {
    // The bitmaps are shared through the document, so they travel with its page.
    std::unique_ptr<TGraphDocument> document = TGraphDocument::Create(kTempDocumentNumber);
    document->SetModified(false);
    document->CurrentPicture()->AddPicture(*picture);
    document->CurrentPicture()->Store(memory);
  } else {
    picture->Store(memory);
  }
  memory.EndWriteBlock();
  return MemStreamToIStream(memory);
}

std::unique_ptr<TPicture> ReadPictureBlock(TBaseStream& stream, TGraphDocument* owner) {
  constexpr std::uint32_t kTagBlockHeader = 5;
  const std::int64_t start = stream.GetPos();
  const std::uint32_t length = stream.ReadDWord();
  stream.ReadByte();
  if (!stream.IsOK() || length < kTagBlockHeader || start + length > stream.GetSize()) return nullptr;
  std::unique_ptr<TPicture> picture;
  try {
    picture = TPicture::Load(owner, stream);
  } catch (const std::exception&) {
    picture.reset();
  }
  if (!stream.IsOK() || stream.GetPos() > start + length) return nullptr;
  stream.SeekTo(start + length);
  return picture;
}

bool ComStreamToPicture(IComStream* source, TPicture& target) {
  std::unique_ptr<TMemStream> memory = IStreamToMemStreamChecked(source);
  if (!memory) return false;
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateTemp();
  std::unique_ptr<TPicture> picture = ReadPictureBlock(*memory, document.get());
  if (!picture) return false;
  target.AddPicture(*picture);
  return true;
}

std::int32_t NewObjectId() {
  // A CRC of 0 or one with the top bit set is no positive id: draw again.
  for (;;) {
    const auto bytes = sys::NewGUID().ToBytes();
    std::uint32_t crc = kCrc32Start;
    for (const std::uint8_t byte : bytes) crc = Crc32Step(byte, crc);
    const auto id = static_cast<std::int32_t>(crc);
    if (id > 0) return id;
  }
}

void AssignObjectIds(TPicture& picture) {
  for (TGraphObject* object : picture.Objects()) {
    if (object && object->Id == 0) object->Id = NewObjectId();
  }
}

std::shared_ptr<IQORProgramCom> GetDrawingServer() {
  if (!HasQORManager()) return nullptr;
  TQORManager& manager = QORManager();
  try {
    if (manager.IntegrationOn()) return manager.GetProgramInterface(kProgramIdVentrolo);
    const std::string commandLine =
        "/NOINTEGR:" + std::to_string(manager.InstanceNumber()) + " /NOBANNER /NORESTORE /DEPENDENT";
    std::string message;
    if (!manager.StartProgram(kProgramIdDrawingServer, commandLine, message, false)) return nullptr;
    return manager.GetProgramInterface(kProgramIdDrawingServer);
  } catch (...) {
    return nullptr;
  }
}

std::string_view ProgramKindName(ProgramKind kind) {
  static constexpr std::array<std::string_view, 4> kNames{"Application", "Database", "AddOn", "Server"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::optional<ProgramKind> ProgramKindFromInt(std::int32_t value) {
  if (value < 0 || value > static_cast<std::int32_t>(ProgramKind::Server)) return std::nullopt;
  return static_cast<ProgramKind>(value);
}

TProgramRecord MakeProgramRecord(ProgramKind kind, std::uint64_t value8, std::int32_t value) {
  return TProgramRecord{static_cast<std::uint32_t>(value8), static_cast<std::uint32_t>(value8 >> 32), kind, value};
}

void ExportSettingsFile(QWidget* owner) {
  TFileDialogRun run;
  run.Owner = owner;
  run.Title = LoadResStr(kSettingsTitle);
  run.DefExt = std::string(kSettingsExtension);
  run.Filter.Add(LoadResStr(kSettingsFilter), kSettingsMask);
  run.FilterIndex = 1;
  run.FileName = std::string(kSettingsDefaultName);
  if (!RunFileSaveDialog(run)) return;
  const std::array<std::string, 1> args{run.FileName.string()};
  MessageBoxFunc(WindowRef(), FormatVarArgs(LoadResStr(kSettingsNotWritten), args), LoadResStr(kSettingsCaption),
                 mb::kIconError);
}

}  // namespace ventrolo
