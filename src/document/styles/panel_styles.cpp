#include "document/styles/panel_styles.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/mol_style_defaults.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

constexpr double kUnitsPerPoint = 300.0 / 72.0;
constexpr double kHalfPointsPerPoint = 2.0;
/// Subscripts, charges and numbers are four fifths of the label size.
constexpr double kSmallFontRatio = 0.8;
constexpr double kEpsilon = 1e-6;

template <typename Style>
std::unique_ptr<Style> ReadStyleSection(TBaseStream& stream) {
  try {
    auto style = std::make_unique<Style>(stream);
    return stream.Status() == 0 ? std::move(style) : nullptr;
  } catch (const EQORException&) {
    return nullptr;
  }
}

}  // namespace

bool TPnlStyleList::ReadData(TBaseStream& stream, TBaseObject& target) {
  auto* rec = dynamic_cast<TPnlStyleRec*>(&target);
  if (rec == nullptr) return false;
  ReadSection(stream);
  rec->AtomStyle = ReadStyleSection<TAtomStyle>(stream);
  stream.Reset();
  SkipSection(stream);
  ReadSection(stream);
  rec->BondStyle = ReadStyleSection<TBondStyle>(stream);
  stream.Reset();
  SkipSection(stream);
  ReadSection(stream);
  rec->StyleNumber = stream.ReadSmallInt();
  SkipSection(stream);
  return rec->AtomStyle != nullptr && rec->BondStyle != nullptr;
}

void TPnlStyleList::WriteData(TBaseStream& stream, const TBaseObject& source) {
  const auto* rec = dynamic_cast<const TPnlStyleRec*>(&source);
  if (rec == nullptr || !rec->AtomStyle || !rec->BondStyle) return;
  BeginSection(stream);
  rec->AtomStyle->Store(stream);
  EndSection(stream);
  BeginSection(stream);
  rec->BondStyle->Store(stream);
  EndSection(stream);
  BeginSection(stream);
  stream.WriteSmallInt(static_cast<std::int16_t>(rec->StyleNumber));
  EndSection(stream);
}

TBasePnlStyler::TBasePnlStyler(const std::filesystem::path& userFolder)
    : userFolder_(userFolder.empty() ? sys::DataFolder() : userFolder) {}

void TBasePnlStyler::Init() {
  BasicStyles = std::make_unique<TPnlStyleList>(std::filesystem::path(kBasicStylesFile), true);
  if (!BasicStyles->Load()) BasicStyles.reset();
  const std::filesystem::path userFile = userFolder_ / kUserStylesFile;
  UserStyles = std::make_unique<TPnlStyleList>(userFile, false);
  if (UserStyles->Load()) return;
  UserStyles.reset();
  // Only a missing file is made anew: a locked or damaged one keeps what it holds.
  std::error_code error;
  if (std::filesystem::exists(userFile, error) || error) return;
  std::filesystem::create_directories(userFolder_, error);
  if (!CreateNamedRecordsFile(userFile)) return;
  auto created = std::make_unique<TPnlStyleList>(userFile, false);
  if (created->Load()) UserStyles = std::move(created);
}

std::unique_ptr<TPnlStyleRec> TBasePnlStyler::FindStyle(std::string_view name) {
  for (TPnlStyleList* list : {BasicStyles.get(), UserStyles.get()}) {
    if (list == nullptr) continue;
    const std::int32_t index = list->IndexOfName(name);
    if (index < 0) continue;
    auto rec = std::make_unique<TPnlStyleRec>();
    list->ReadRecord(index, *rec);
    return rec;
  }
  return nullptr;
}

std::vector<std::string> TBasePnlStyler::StyleNames() const {
  std::vector<std::string> names;
  for (const TPnlStyleList* list : {BasicStyles.get(), UserStyles.get()}) {
    if (list == nullptr) continue;
    for (const TNamedRecHead* head : *list) names.push_back(head->TrimmedName());
  }
  return names;
}

std::unique_ptr<TPnlStyleRec> MakePanelStyle(double bondPoints, double linePoints, double labelPoints) {
  const std::int32_t bond = TrueRound(bondPoints * kUnitsPerPoint);
  const double ratio = static_cast<double>(bond) / kStyleBondLength;
  auto atomStyle = std::make_unique<TAtomStyle>();
  const std::int32_t label = TrueRound(labelPoints * kHalfPointsPerPoint);
  const std::int32_t small = TrueRound(labelPoints * kHalfPointsPerPoint * kSmallFontRatio);
  atomStyle->ScaleSizes(label, small, small);
  auto bondStyle = std::make_unique<TBondStyle>();
  // Never wider than asked (0.6 point is 2.5 units: 2), and never below a unit, which would vanish on paper.
  const std::int32_t pen = std::max(1, static_cast<std::int32_t>(std::floor(linePoints * kUnitsPerPoint + kEpsilon)));
  bondStyle->ScaleSizes(pen, TrueRound(kDefaultBondDims[0] * ratio));
  return std::make_unique<TPnlStyleRec>(std::move(atomStyle), std::move(bondStyle), bond);
}

}  // namespace ventrolo
