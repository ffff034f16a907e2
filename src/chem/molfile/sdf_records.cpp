#include "chem/molfile/sdf_records.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kMaxComponentNumber = 999;
constexpr std::int32_t kMaxMultiplier = 32767;

struct LabelRule {
  std::string_view label;
  std::string_view type;
  std::string_view subtype;
};

constexpr LabelRule kLabelRules[] = {
    {"anyp", "ANY", ""},   {"co", "COP", ""},  {"alt", "COP", "ALT"}, {"blk", "COP", "BLO"},
    {"ran", "COP", "RAN"}, {"xl", "CRO", ""},  {"grf", "GRA", ""},    {"mer", "MER", ""},
    {"f", "FOR", ""},      {"mix", "MIX", ""}, {"mod", "MOD", ""},    {"mon", "MON", ""},
};

struct TypeLabel {
  std::string_view type;
  std::string_view label;
};

constexpr TypeLabel kTypeLabels[] = {
    {"ANY", "anyp"}, {"CRO", "xl"},  {"GRA", "grf"}, {"MER", "mer"},
    {"FOR", "f"},    {"MIX", "mix"}, {"MOD", "mod"}, {"MON", "mon"},
};

}  // namespace

bool TSDFPolymer::IsPolymer() const {
  if (SgroupType == kSuperatomSgroup || SgroupType == kDataSgroup) return false;
  if (SgroupType == "MUL") return ParentAtoms.empty();
  return true;
}

std::string TSDFPolymer::ConnectivityLabel() const {
  if (Connectivity == "HH") return "hh";
  if (Connectivity == "EU") return "eu";
  return {};
}

std::string TSDFPolymer::GetLabel() const {
  if (!OwnLabel.empty()) return OwnLabel;
  for (const TypeLabel& entry : kTypeLabels) {
    if (SgroupType == entry.type) return std::string(entry.label);
  }
  if (SgroupType == "COP") {
    if (Subtype == "ALT") return "alt";
    if (Subtype == "BLO") return "blk";
    if (Subtype == "RAN") return "ran";
    return "co";
  }
  if (SgroupType == "COM") return ComponentNumber > 0 ? "c" + IntToText(ComponentNumber) : "c";
  if (SgroupType == "SRU") return Subscript.empty() ? "n" : Subscript;
  if (SgroupType == "MUL") return Subscript;
  return {};
}

std::string ConnectivityFromLabel(std::string_view label) {
  if (label == "hh") return "HH";
  if (label == "eu") return "EU";
  return "HT";
}

SgroupTypeOfLabel PolymerLabelToSgroupType(std::string_view label) {
  SgroupTypeOfLabel result;
  const std::string t = LowStr(TrimView(label));
  if (t.empty()) return result;
  for (const LabelRule& rule : kLabelRules) {
    if (t == rule.label) {
      result.type = rule.type;
      result.subtype = rule.subtype;
      return result;
    }
  }
  std::int32_t number = 0;
  if (t == "c" || (t.size() > 1 && t.front() == 'c' && TextToInt(t.substr(1), number) && number >= 1 &&
                   number <= kMaxComponentNumber)) {
    result.type = "COM";
    result.componentNumber = t == "c" ? 0 : number;
    return result;
  }
  if (TextToInt(t, number) && number >= 1 && number <= kMaxMultiplier) {
    result.type = "MUL";
    result.subscript = t;
    return result;
  }
  if (t.front() >= 'a' && t.front() <= 'z') {
    result.type = "SRU";
    result.subscript = t.substr(0, 1);
    result.mapped = t.size() == 1;
    return result;
  }
  result.mapped = false;
  return result;
}

int TSDFMarkush::AddAtom(std::int32_t atom) {
  Atoms.push_back(atom);
  return static_cast<int>(Atoms.size());
}

TSDFMarkushEtcColl::TSDFMarkushEtcColl(const TSDFMarkushEtcColl& source) {
  items_.reserve(source.items_.size());
  for (const auto& record : source.items_) items_.push_back(record->Clone());
}

TSDFMarkush& TSDFMarkushEtcColl::Insert(std::unique_ptr<TSDFMarkush> record) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), record->Number,
                                   [](std::int32_t number, const auto& item) { return number < item->Number; });
  return **items_.insert(at, std::move(record));
}

TSDFMarkush* TSDFMarkushEtcColl::FindByNumber(std::int32_t number) const {
  for (const auto& record : items_) {
    if (record->Number == number) return record.get();
  }
  return nullptr;
}

TSDFMarkush* TSDFMarkushEtcColl::FindByAtom(std::int32_t atom) const {
  for (const auto& record : items_) {
    if (record->PseudoAtom == atom) return record.get();
  }
  return nullptr;
}

TSDFMarkush* TSDFMarkushEtcColl::HighestAtom() const {
  TSDFMarkush* highest = nullptr;
  for (const auto& record : items_) {
    if (!highest || record->PseudoAtom > highest->PseudoAtom) highest = record.get();
  }
  return highest;
}

void TSDFMarkushEtcColl::RemoveByAtom(std::int32_t atom) {
  std::erase_if(items_, [atom](const auto& record) { return record->PseudoAtom == atom; });
}

}  // namespace ventrolo
