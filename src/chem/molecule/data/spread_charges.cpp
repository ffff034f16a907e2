#include "chem/molecule/data/spread_charges.h"

#include <algorithm>
#include <vector>

#include "base/numbers.h"
#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainTag = 0;
constexpr int kChargesDelta = 10;

/// Presence bits of a spread charge's block tag; the label position is always written.
enum SpreadChargeField : std::uint8_t {
  kHasCharge = 1,
  kHasRadical = 2,
  kHasStyleCode = 4,
  kHasPosition = 8,
  kIsSolid = 16,
};

}  // namespace

TMolDataDistrCharge::TMolDataDistrCharge(std::int32_t charge, std::int32_t radical)
    : Charge(charge), Radical(radical) {}

TMolDataDistrCharge::TMolDataDistrCharge(TBaseStream& stream) {
  std::uint8_t mask = stream.BeginReadBlock();
  TMolDataAtomsList atoms(stream);
  CopyAtoms(&atoms, false);
  if (mask & kHasCharge) Charge = stream.ReadLong();
  if (mask & kHasRadical) Radical = stream.ReadLong();
  if (mask & kHasStyleCode) StyleCode = stream.ReadLong();
  if (mask & kHasPosition) {
    LabelX = stream.ReadSingle();
    LabelY = stream.ReadSingle();
    LabelZ = stream.ReadSingle();
  }
  Solid = (mask & kIsSolid) != 0;
  stream.EndReadBlock();
}

void TMolDataDistrCharge::Store(TBaseStream& stream) const {
  std::uint8_t mask = kHasPosition;
  if (Charge != 0) mask |= kHasCharge;
  if (Radical != 0) mask |= kHasRadical;
  if (StyleCode > 0) mask |= kHasStyleCode;
  if (Solid) mask |= kIsSolid;
  stream.BeginWriteBlock(mask);
  TMolDataAtomsList::Store(stream);
  if (mask & kHasCharge) stream.WriteLong(Charge);
  if (mask & kHasRadical) stream.WriteLong(Radical);
  if (mask & kHasStyleCode) stream.WriteLong(StyleCode);
  stream.WriteSingle(LabelX);
  stream.WriteSingle(LabelY);
  stream.WriteSingle(LabelZ);
  stream.EndWriteBlock();
}

std::string TMolDataDistrCharge::AsText() const {
  std::string text = TMolDataAtomsList::AsText();
  if (Charge != 0) AppendTextField(text, "CH", IntToText(Charge));
  if (Radical != 0) AppendTextField(text, "RT", IntToText(Radical));
  if (StyleCode != 0) AppendTextField(text, "DS", IntToText(StyleCode));
  if (LabelX != 0) AppendTextField(text, "X", CoordinateText(LabelX));
  if (LabelY != 0) AppendTextField(text, "Y", CoordinateText(LabelY));
  if (LabelZ != 0) AppendTextField(text, "Z", CoordinateText(LabelZ));
  if (Solid) AppendTextField(text, "Solid", "1");
  return text;
}

std::string TMolDataDistrCharge::ChargeLabel() const { return IntToText(GetCount()) + "(" + IntToText(Charge) + ")"; }

TMolDataDistrCharges::TMolDataDistrCharges() : TColl(kChargesDelta, kChargesDelta) {}

TMolDataDistrCharges::TMolDataDistrCharges(const TMolDataDistrCharges& source) : TColl(kChargesDelta, kChargesDelta) {
  for (const TMolDataDistrCharge* charge : source) Push(std::make_unique<TMolDataDistrCharge>(*charge));
}

TMolDataDistrCharges::TMolDataDistrCharges(TBaseStream& stream) : TColl(kChargesDelta, kChargesDelta) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataDistrCharges::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::string TMolDataDistrCharges::LabelsOfAtom(std::uint16_t atom) const {
  std::vector<std::string> labels;
  for (const TMolDataDistrCharge* charge : *this) {
    if (charge->ContainsAtom(atom)) labels.push_back(charge->ChargeLabel());
  }
  return JoinSortedTexts(std::move(labels));
}

std::unique_ptr<TMolDataDistrCharge> TMolDataDistrCharges::GetItem(TBaseStream& stream) {
  return std::make_unique<TMolDataDistrCharge>(stream);
}

void TMolDataDistrCharges::PutItem(TBaseStream& stream, const TMolDataDistrCharge* item) const {
  (item ? *item : TMolDataDistrCharge()).Store(stream);
}

std::unique_ptr<TMolDataDistrCharge> TMolDataDistrCharges::DuplicateItem(const TMolDataDistrCharge& item) {
  return std::make_unique<TMolDataDistrCharge>(item);
}

}  // namespace ventrolo
