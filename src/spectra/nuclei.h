// The nuclei that NMR spectra are measured on. Everywhere in the spectra a nucleus is its code, an index
// into the name table; the codes are what stored data hold, so the table is never reordered and grows only
// at its end.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/collection.h"

namespace ventrolo {

inline constexpr std::size_t kNucleusCount = 119;

/// Code 0 is "UNKNOWN"; every other name is the mass number followed by the element symbol.
inline constexpr std::array<std::string_view, kNucleusCount> kNucleusNames = {
    "UNKNOWN", "1H",    "2H",    "11B",   "14N",   "15N",   "17O",   "31P",   "27Al",  "29Si",  "19F",   "199Hg",
    "13C",     "6Li",   "7Li",   "119Sn", "77Se",  "23Na",  "195Pt", "43Ca",  "3H",    "3He",   "9Be",   "10B",
    "21Ne",    "25Mg",  "33S",   "35Cl",  "37Cl",  "39K",   "41K",   "45Sc",  "47Ti",  "49Ti",  "50V",   "51V",
    "53Cr",    "55Mn",  "57Fe",  "59Co",  "61Ni",  "63Cu",  "65Cu",  "67Zn",  "69Ga",  "71Ga",  "73Ge",  "75As",
    "79Br",    "81Br",  "83Kr",  "85Rb",  "87Rb",  "87Sr",  "89Y",   "91Zr",  "93Nb",  "95Mo",  "97Mo",  "99Ru",
    "101Ru",   "103Rh", "105Pd", "107Ag", "109Ag", "111Cd", "113Cd", "113In", "115In", "115Sn", "117Sn", "121Sb",
    "123Sb",   "123Te", "125Te", "127I",  "129Xe", "131Xe", "133Cs", "135Ba", "137Ba", "138La", "139La", "141Pr",
    "143Nd",   "145Nd", "147Sm", "149Sm", "151Eu", "153Eu", "155Gd", "157Gd", "159Tb", "161Dy", "163Dy", "165Ho",
    "167Er",   "169Tm", "171Yb", "173Yb", "175Lu", "176Lu", "177Hf", "179Hf", "181Ta", "183W",  "185Re", "187Re",
    "187Os",   "189Os", "191Ir", "193Ir", "197Au", "201Hg", "203Tl", "205Tl", "207Pb", "209Bi", "235U",
};

/// The codes that the program names.
enum TNucleusCode : std::uint8_t {
  kNucleusUnknown = 0,
  kNucleus1H = 1,
  kNucleus15N = 5,
  kNucleus31P = 7,
  kNucleus19F = 10,
  kNucleus13C = 12,
};

/// The number formed by the leading digits of a name, at most three; 0 when it begins with none.
std::int32_t NucleusMassNumber(std::string_view name);

class TNucleus : public TBaseObject {
 public:
  explicit TNucleus(std::uint8_t code)
      : Code(code), MassNumber(code < kNucleusCount ? NucleusMassNumber(kNucleusNames[code]) : 0) {}
  std::string_view Name() const { return Code < kNucleusCount ? kNucleusNames[Code] : kNucleusNames[0]; }

  std::uint8_t Code;
  std::int32_t MassNumber;
};

/// One nucleus of each code, by mass number; of equal masses the higher code stands first.
class TAllNuclei : public TSortedColl<TNucleus, std::int32_t> {
 public:
  TAllNuclei() : TSortedColl(10, 10) { SetDuplicates(true); }
  std::int32_t KeyOf(const TNucleus& item) const override { return item.MassNumber; }
};

/// The process-wide table: built by RegisterSpectra, or on first use.
const TAllNuclei& AllNuclei();
void InitAllNuclei();
void FreeAllNuclei();

}  // namespace ventrolo
