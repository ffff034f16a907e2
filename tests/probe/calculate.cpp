#include <optional>
#include <string>

#include "base/exceptions.h"
#include "calc/optimize3d/optimize3d_dll.h"
#include "calc/physchem/kovri_dll.h"
#include "calc/tautomers/taut_forms_dll.h"
#include "chem/formula/molecule_formula.h"
#include "chem/molecule/coord_molecule.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"

namespace ventrolo::probe {
namespace {

constexpr int kValueDecimals = 4;

void NumberIfAny(JsonLine& line, std::string_view key, const std::optional<double>& value) {
  if (value) line.Number(key, *value, kValueDecimals);
}

/// The optimised record, or the reason why there is none.
std::unique_ptr<TSDFMolecule> Optimised(T3DOptimizeDLL& library, TSDFMolecule& molecule, std::string& why) {
  if (!CheckMoleculeFor3DOptimization(molecule, false)) {
    why = FitnessMessage(Check3DFitness(molecule));
    return nullptr;
  }
  auto coords = T3DCoordMolecule::CreateFromMolecule(&molecule);
  molecule.GetCoordsTo(*coords);
  std::unique_ptr<T3DCoordMolecule> result;
  if (!library.Optimize(*coords, 0, &result) || !result) {
    why = "No 3D coordinates: " + library.GetLastErrorText();
    return nullptr;
  }
  auto record = TSDFMolecule::CreateWithCoords(*result);
  record->SetName(molecule.Record() ? molecule.Record()->Molfile->GetName() : std::string());
  return record;
}

}  // namespace

int Properties(const std::filesystem::path& input) {
  const TKovriDLL calculator;
  if (!calculator.Loaded()) return Fail("The physico-chemical calculator is not there");
  std::optional<TTautFormsDll> tautomers;
  try {
    tautomers.emplace();
  } catch (const EQORException&) {
    return Fail("The tautomer library is not there");
  }
  return PrintRecordLines(input, [&](std::unique_ptr<TSDFRecord> record, int number) {
    std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
    JsonLine line;
    line.Int("record", number).Text("formula", FormulaTextPlain(*molecule, false));
    const auto logP = calculator.LogP(*molecule);
    if (!logP) throw EFail("No logP: " + calculator.GetLastErrorText());
    NumberIfAny(line, "logp", logP);
    NumberIfAny(line, "tpsa", calculator.PolarSurface(*molecule));
    NumberIfAny(line, "logs", calculator.Solubility(*molecule));
    NumberIfAny(line, "bp", calculator.BoilingPoint(*molecule));
    std::int32_t forms = 0;
    if (tautomers->CheckTautomers(*molecule, 0, false, forms)) line.Int("tautomers", forms);
    return line.Finish();
  });
}

int Optimize3D(const std::filesystem::path& input, const std::filesystem::path& output) {
  T3DOptimizeDLL library;
  if (!library.Loaded()) return Fail(library.GetLastErrorText());
  std::unique_ptr<TTextFile> out = TTextFile::Create(output);
  if (out->IOResult() != TextIOResult::Ok) return Fail(out->FailureText());
  const int answer =
      ForEachRecord(input, [&](std::unique_ptr<TSDFRecord> record, int number, const std::string& error) {
        if (!record) return TellBadRecord(number, error);
        try {
          std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
          std::string why;
          std::unique_ptr<TSDFMolecule> optimised = Optimised(library, *molecule, why);
          if (!optimised) return TellBadRecord(number, why);
          optimised->WriteRecord(*out, true);
        } catch (const EQORException& failure) {
          TellBadRecord(number, failure.Message());
        }
      });
  if (!out->Close()) return Fail(out->FailureText());
  return answer;
}

}  // namespace ventrolo::probe
