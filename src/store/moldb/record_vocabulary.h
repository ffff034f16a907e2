// The vocabularies that database record values use: the role of a component in a reaction, the kind of
// a quantity by its unit symbol, and the kinds of records, objects and mass-spectrum ions. Codes are the
// positions in their tables and are stored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

enum class ReactionRole : std::uint8_t { None = 0, Reactant = 1, Product = 2, Catalyst = 3, Solvent = 4, Other = 6 };

/// The role named by the text (without regard to case); None for any other text.
ReactionRole RoleFromText(std::string_view text);
/// The text of the first four roles; empty for the others, Other included.
std::string RoleToText(ReactionRole role);
/// Whether the text names the reactant role, in English or as the exports of other programs write it.
bool IsReactantText(std::string_view text);

/// The quantity kinds by unit symbol (case-sensitive): "n" amount, "m" mass, "V" volume.
enum class QuantityKind : std::uint8_t { None = 0, Amount = 1, Mass = 2, Volume = 3 };
/// Without force and with a kind set: false when the unit names another kind, the kind unchanged.
/// Otherwise the unit's kind is taken (a unit that names none leaves it) and the answer is true.
bool CheckQuantityKind(QuantityKind& kind, std::string_view unitText, bool force);
/// Both positive (NaN is not).
bool BothPositive(float a, float b);

std::span<const std::string_view> RecordKindNames();
std::span<const std::string_view> ObjectKindNames();
std::span<const std::string_view> MassIonKindNames();

/// Lists of codes.
using TOpenIntArray = std::vector<std::int32_t>;

}  // namespace ventrolo
