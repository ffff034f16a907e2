#include "chem/molfile/sd_text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "chem/formula/valence.h"
#include "chem/molecule/coord_helpers.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molecule/data/spread_charges.h"
#include "chem/molecule/graph.h"
#include "chem/molfile/molfile_switches.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
#include "chem/perception/aromatic_conversion.h"

namespace ventrolo {

namespace {

namespace opt = sd_text_option;

std::string gLastErrorText;
CoordinateCleaner gCoordinateCleaner = nullptr;

/// The mean bond length a layout is scaled to, and the factor that turns it into drawing units.
constexpr float kLayoutScaleFactor = 0.00133f;
/// The mean bond length of a structure without bonds, for the gap between fragments.
constexpr std::int32_t kDefaultBondLength = 100;
/// The most saturated atoms that one aromatic system of an exported structure may need.
constexpr int kMaxSaturatedPerSystem = 3;
constexpr int kMaxAcceptedSaturated = 1;

constexpr std::array<std::string_view, 26> kCommonElements = {"C",  "N",  "O",  "H",  "T",  "D",  "S",  "SI", "P",
                                                              "SE", "TE", "B",  "F",  "CL", "BR", "I",  "SN", "PB",
                                                              "GE", "SB", "HE", "NE", "AR", "KR", "XE", "AS"};

bool Fail(std::string_view text) {
  SetLastErrorText(text);
  return false;
}

bool Has(std::uint32_t options, std::uint32_t bit) { return (options & bit) != 0; }

/// The mean bond length of the drawing, rounded; 100 without bonds.
std::int32_t RoundedMeanBondLength(const TMolecule& molecule) {
  const float mean = MeanBondLength(&molecule);
  return mean > 0 ? RoundHalfEven(mean) : kDefaultBondLength;
}

/// The fragments side by side from left to right, the first where it is, with the gap between them.
void ArrangeFragments(TMolecule& molecule, std::int32_t gap) {
  std::vector<std::int32_t> labels;
  const int fragments = FindFragments(molecule, {}, labels);
  const auto range = [&](int fragment, std::int32_t& low, std::int32_t& high) {
    low = std::numeric_limits<std::int32_t>::max();
    high = std::numeric_limits<std::int32_t>::min();
    for (int atom = 1; atom <= molecule.Count(); ++atom) {
      if (labels[static_cast<std::size_t>(atom)] != fragment) continue;
      low = std::min(low, molecule.GetAtomX(atom));
      high = std::max(high, molecule.GetAtomX(atom));
    }
  };
  std::int32_t low = 0;
  std::int32_t right = 0;
  if (fragments > 0) range(1, low, right);
  for (int fragment = 2; fragment <= fragments; ++fragment) {
    std::int32_t high = 0;
    range(fragment, low, high);
    const std::int32_t shift = right + gap - low;
    for (int atom = 1; atom <= molecule.Count(); ++atom) {
      if (labels[static_cast<std::size_t>(atom)] == fragment) molecule.Atom(atom)->X += shift;
    }
    right = shift + high;
  }
  molecule.SetFloatCoordsFlag(false);
}

bool IsCommonElement(std::string_view symbol) {
  const std::string_view trimmed = TrimView(symbol);
  return std::find(kCommonElements.begin(), kCommonElements.end(), UpStr(trimmed)) != kCommonElements.end();
}

bool CheckKekule(TMolecule& molecule) {
  if (!molecule.HasAromaticBonds()) return true;
  molecule.EnsurePerceived();
  const KekuleConversionResult result = ConvertAromaticToKekule(
      molecule,
      {.addHydrogens = true, .connectedSystems = true, .limitSaturated = true, .maxSaturated = kMaxSaturatedPerSystem});
  if (!result.converted || result.maxSaturatedCount > kMaxAcceptedSaturated) {
    return Fail("The aromatic rings of the structure have no Kekulé structure");
  }
  return true;
}

bool CheckAtoms(TMolecule& molecule, std::uint32_t options) {
  for (int number = 1; number <= molecule.Count(); ++number) {
    const TAtom& atom = *molecule.Atom(number);
    const char first = TrimView(atom.Symbol).empty() ? ' ' : TrimView(atom.Symbol).front();
    if (Has(options, opt::kSkipRXAtoms) && (first == 'R' || first == 'X')) continue;
    if (Has(options, opt::kNoLabels) && !Has(options, opt::kNoLabelChecks) && !IsBlankStr(atom.Label)) {
      return Fail("The structure has atom labels");
    }
    if (!Has(options, opt::kNoValenceCheck) && atom.Radical == 0) {
      TAtom probe = atom;
      if (!AtomImplicitHydrogens(probe, &molecule)) return Fail("An atom of the structure has an impossible valence");
    }
    if (Has(options, opt::kCommonElementsOnly) && !IsCommonElement(atom.Symbol)) {
      return Fail("The structure has an element outside the common organic ones");
    }
    if (Has(options, opt::kNoZeroOrderBonds)) {
      for (const TNeighbourEntry& entry : atom.Neighbours) {
        const int order = BondOrderOfCode(entry.Code);
        if (entry.Atom > number && (order == bond_order::kRingZero || order == bond_order::kChainZero)) {
          return Fail("The structure has zero-order bonds");
        }
      }
    }
  }
  if (Has(options, opt::kKnownElementsOnly)) {
    for (const TAtom* atom : molecule) {
      if (!IsElementSymbol(atom->Symbol)) return Fail("The structure has a symbol that is no element");
    }
  }
  return true;
}

bool HasSolidSpreadCharge(const TMolecule& molecule) {
  const TMolDataDistrCharges* charges = molecule.DistrCharges();
  return charges && charges->FirstThat([](const TMolDataDistrCharge* charge) { return charge->Solid; }) != nullptr;
}

bool CheckFeatures(TMolecule& molecule, std::uint32_t options) {
  struct Rule {
    std::uint32_t bit;
    bool (*present)(TMolecule&);
    std::string_view text;
  };
  static constexpr Rule kRules[] = {
      {opt::kNoMonomers, [](TMolecule& m) { return m.HasMonomers(); }, "The structure has polymer brackets"},
      {opt::kNoBadExplicitValence, [](TMolecule& m) { return m.HasBadExplicitValence(); },
       "An atom of the structure has a valence its element does not allow"},
      {opt::kNoIsotopes, [](TMolecule& m) { return m.HasIsotopes(); }, "The structure has isotopes"},
      {opt::kNoMultiAtomSpecialBonds, [](TMolecule& m) { return m.HasMultiAtomSpecialBonds(); },
       "The structure has bonds to groups of atoms"},
      {opt::kNoRadicals, [](TMolecule& m) { return m.HasRadicals(); }, "The structure has radicals"},
      {opt::kNoSolidSpreadCharges, [](TMolecule& m) { return HasSolidSpreadCharge(m); },
       "The structure has solid spread charges"},
      {opt::kNoDelocalisation, [](TMolecule& m) { return m.HasDistributedFeatures(); },
       "The structure has delocalised charges or bonds"},
      {opt::kNoOrder4Marks, [](TMolecule& m) { return m.HasMark19(); }, "The structure has quadruple bonds"},
      {opt::kNoZeroOrderMarks, [](TMolecule& m) { return m.HasZeroOrderMarks(); },
       "The structure has marked zero-order bonds"},
      {opt::kNoSecondWedges, [](TMolecule& m) { return m.HasSecondHashMarks(); },
       "The structure has wedges of the second kind"},
      {opt::kNoAromaticBonds, [](TMolecule& m) { return m.HasAromaticBonds(); }, "The structure has aromatic bonds"},
  };
  for (const Rule& rule : kRules) {
    if (Has(options, rule.bit) && rule.present(molecule)) return Fail(rule.text);
  }
  return true;
}

std::string TextOf(const std::function<void(TTextFile&)>& write) {
  TMemStream stream;
  {
    std::unique_ptr<TTextFile> file = TTextFile::OnStream(stream);
    write(*file);
    file->Flush();
  }
  return stream.ToString();
}

}  // namespace

void SetCoordinateCleaner(CoordinateCleaner cleaner) { gCoordinateCleaner = cleaner; }

void SetLastErrorText(std::string_view text) { gLastErrorText = text; }

std::string TakeLastErrorText() { return std::exchange(gLastErrorText, {}); }

bool CheckMoleculeForExport(TMolecule* molecule, std::uint32_t options) {
  if (!molecule) return Fail("No structure was given");
  if (molecule->Count() == 0 && !Has(options, opt::kAllowEmpty)) return Fail("The structure is empty");
  if (!Has(options, opt::kAllowQueries) && molecule->HasNegativeBondCodes()) {
    return Fail("The structure has query features");
  }
  if (!Has(options, opt::kNoSizeAndKekule)) {
    if (molecule->Count() > kMaxExportAtoms) return Fail("The structure has more than 255 atoms");
    if (!CheckKekule(*molecule)) return false;
  }
  if (Has(options, opt::kOneFragment) && FindFragments(*molecule, {}) > 1) {
    return Fail("The structure has more than one fragment");
  }
  return CheckAtoms(*molecule, options) && CheckFeatures(*molecule, options);
}

bool CheckSDFMoleculeForExport(TSDFMolecule* molecule, std::uint32_t options) {
  if (!CheckMoleculeForExport(molecule, options)) return false;
  if (!Has(options, opt::kNoLabelChecks) && molecule->HasRealAliases(false, false)) {
    return Fail("The structure has atom labels");
  }
  return true;
}

std::optional<std::string> SDFMoleculeToText(TSDFMolecule* molecule, std::uint32_t options) {
  if (!molecule) return std::nullopt;
  if (options != 0 && !CheckSDFMoleculeForExport(molecule, options)) return std::nullopt;
  bool& writeSwitch = MolfileSwitches().MolfileWriteSwitch;
  const bool saved = std::exchange(writeSwitch, true);
  try {
    molecule->RebuildRecord();
    std::string text = TextOf([&](TTextFile& file) { molecule->WriteRecord(file, true); });
    writeSwitch = saved;
    return text;
  } catch (const EQORException& failure) {
    writeSwitch = saved;
    Fail(failure.Message());
    return std::nullopt;
  }
}

std::optional<std::string> MoleculeToSDText(const TMolecule* molecule, std::uint32_t options) {
  if (!molecule) return std::nullopt;
  if (const auto* sd = dynamic_cast<const TSDFMolecule*>(molecule)) {
    return SDFMoleculeToText(const_cast<TSDFMolecule*>(sd), options);
  }
  std::unique_ptr<TSDFMolecule> copy = TSDFMolecule::CreateCopy(*molecule);
  return SDFMoleculeToText(copy.get(), options);
}

std::unique_ptr<TSDFMolecule> MoleculeFromSDText(std::string_view text, std::uint32_t options) {
  if (text.empty()) {
    Fail("No SD text was given");
    return nullptr;
  }
  std::unique_ptr<TSDFMolecule> molecule;
  try {
    std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
    molecule = TSDFMolecule::ReadRecord(*file, false);
  } catch (const EQORException& failure) {
    Fail(failure.Message());
    return nullptr;
  }
  bool changed = !Has(options, opt::kNoRAtomCleanUp) && molecule->ExpandAbbreviations();
  if (!Has(options, opt::kNoBlankAtomCleanUp) && molecule->HasBlankAtom())
    changed = molecule->RemoveBlankAtoms(false) || changed;
  if (changed) molecule->RebuildRecord();
  if (Has(options, opt::kLayOutWhenNeeded) && molecule->NeedsLayout()) CleanSDFMoleculeCoordinates(*molecule);
  if (!CheckSDFMoleculeForExport(molecule.get(), options)) return nullptr;
  return molecule;
}

std::optional<std::string> RxnFileToText(TRXNFile* reaction) {
  if (!reaction) return std::nullopt;
  try {
    return TextOf([&](TTextFile& file) { reaction->Write(file); });
  } catch (const EQORException& failure) {
    Fail(failure.Message());
    return std::nullopt;
  }
}

std::unique_ptr<TRXNFile> RxnFileFromText(std::string_view text) {
  if (text.empty()) {
    Fail("No reaction text was given");
    return nullptr;
  }
  try {
    std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
    return TRXNFile::Read(*file, nullptr);
  } catch (const EQORException& failure) {
    Fail(failure.Message());
    return nullptr;
  }
}

void CleanSDFMoleculeCoordinates(TSDFMolecule& molecule) {
  if (!gCoordinateCleaner) return;
  std::unique_ptr<T3DCoordMolecule> copy;
  try {
    copy = T3DCoordMolecule::CreateFromMolecule(&molecule);
  } catch (const EQORException&) {
    return;
  }
  if (!gCoordinateCleaner(*copy)) return;
  copy->NormaliseBondLengths();
  copy->ScaleToBondLength(kLayoutScaleFactor);
  molecule.SetCoordsFrom(*copy);
  const int count = std::min(molecule.Count(), copy->CoordCount());
  for (int atom = 1; atom <= count; ++atom) {
    TAtom& record = *molecule.Atom(atom);
    record.X = RoundHalfEven(copy->Coords[3 * static_cast<std::size_t>(atom - 1)]);
    record.Y = RoundHalfEven(copy->Coords[3 * static_cast<std::size_t>(atom - 1) + 1]);
    record.NoCoords = false;
  }
  ArrangeFragments(molecule, 2 * RoundedMeanBondLength(molecule));
}

}  // namespace ventrolo
