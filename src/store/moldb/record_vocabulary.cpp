#include "store/moldb/record_vocabulary.h"

#include <algorithm>
#include <array>

#include "base/strings.h"

namespace ventrolo {

namespace {

constexpr std::string_view kRecordKinds[] = {"Unknown", "Substance", "Reaction",   "Synthesis",
                                             "Scheme",  "Spectrum",  "Formulation"};
constexpr std::string_view kObjectKinds[] = {"Spectrum", "Structure", "Record"};
constexpr std::string_view kMassIonKinds[] = {"Nominal Mass", "Exact Mass", "M+",     "M-",
                                              "[M+H]+",       "[M+H]-",     "[M-H]+", "[M-H]-"};

struct RoleName {
  ReactionRole role;
  std::string_view text;
};
constexpr RoleName kRoles[] = {{ReactionRole::Reactant, "Reactant"},
                               {ReactionRole::Product, "Product"},
                               {ReactionRole::Catalyst, "Catalyst"},
                               {ReactionRole::Solvent, "Solvent"},
                               {ReactionRole::Other, "Other"}};

/// Further names of the reactant role that reaction files of other programs and older records use.
constexpr std::string_view kReactantSynonyms[] = {"Reactants",  "Reagent",  "Reagents",  "Starting Material",
                                                  "Educt",      "Educts",   "Substrate", "Substrates",
                                                  "Reactant 1", "Precursor"};

struct UnitKind {
  std::string_view unit;
  QuantityKind kind;
};
constexpr UnitKind kUnits[] = {{"n", QuantityKind::Amount}, {"m", QuantityKind::Mass}, {"V", QuantityKind::Volume}};

QuantityKind KindOfUnit(std::string_view unit) {
  for (const UnitKind& entry : kUnits) {
    if (entry.unit == unit) return entry.kind;
  }
  return QuantityKind::None;
}

}  // namespace

ReactionRole RoleFromText(std::string_view text) {
  for (const RoleName& entry : kRoles) {
    if (SameText(entry.text, text)) return entry.role;
  }
  return ReactionRole::None;
}

std::string RoleToText(ReactionRole role) {
  if (role == ReactionRole::Other) return {};
  for (const RoleName& entry : kRoles) {
    if (entry.role == role) return std::string(entry.text);
  }
  return {};
}

bool IsReactantText(std::string_view text) {
  return RoleFromText(text) == ReactionRole::Reactant ||
         std::any_of(std::begin(kReactantSynonyms), std::end(kReactantSynonyms),
                     [text](std::string_view synonym) { return SameText(synonym, text); });
}

bool CheckQuantityKind(QuantityKind& kind, std::string_view unitText, bool force) {
  const QuantityKind named = KindOfUnit(unitText);
  if (!force && kind != QuantityKind::None) return named == QuantityKind::None || named == kind;
  if (named != QuantityKind::None) kind = named;
  return true;
}

bool BothPositive(float a, float b) { return a > 0 && b > 0; }

std::span<const std::string_view> RecordKindNames() { return kRecordKinds; }
std::span<const std::string_view> ObjectKindNames() { return kObjectKinds; }
std::span<const std::string_view> MassIonKindNames() { return kMassIonKinds; }

}  // namespace ventrolo
