// Molecule databases: an SD file with its data items made into a database, the search by conditions,
// the replace, and the records as JSON lines.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/numbers.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "commands.h"
#include "json_line.h"
#include "record_lines.h"
#include "store/moldb/molecule_database.h"

namespace ventrolo::probe {

namespace {

void PrintNumbers(const std::vector<int>& numbers) {
  for (const int number : numbers) std::printf("%d\n", number);
}

}  // namespace

int DbBuild(const std::filesystem::path& input, const std::filesystem::path& output) {
  // Built beside the target and renamed, so that a failed build leaves an older database whole.
  std::filesystem::path partial = output;
  partial += ".part";
  auto database = TMoleculeDatabase::Create(partial);
  int stored = 0, skipped = 0;
  const int result =
      ForEachRecord(input, [&](std::unique_ptr<TSDFRecord> record, int number, const std::string& error) {
        std::string why = error;
        if (record) {
          try {
            const TDBData data = DataOfSDRecord(*record, database->Fields());
            std::unique_ptr<TSDFMolecule> molecule = TSDFMolecule::FromRecord(std::move(record), false);
            database->Add(*molecule, data);
            ++stored;
            return;
          } catch (const EQORException& failure) {
            why = failure.Message();
          }
        }
        ++skipped;
        std::printf("%s\n", JsonLine().Int("record", number).Text("error", why).Finish().c_str());
      });
  std::error_code error;
  const bool written = result == 0 && database->Commit() && database->Container().Close();
  database.reset();
  if (!written) {
    std::filesystem::remove(partial, error);
    return result != 0 ? result : Fail("The database " + output.string() + " cannot be written");
  }
  std::filesystem::rename(partial, output, error);
  if (error) return Fail("The database cannot be moved to " + output.string() + ": " + error.message());
  std::printf("%s\n", JsonLine().Int("records", stored).Int("skipped", skipped).Finish().c_str());
  return 0;
}

int DbSearch(const std::filesystem::path& file, std::string_view query) {
  auto database = TMoleculeDatabase::Open(file, false);
  TDataSearchRequest request;
  if (!request.SetText(query)) return Fail("The query holds no complete condition: " + std::string(query));
  PrintNumbers(database->Search(request));
  return 0;
}

int DbReplace(std::span<const std::string_view> args) {
  TDataReplaceRequest request;
  std::vector<std::string_view> rest;
  for (const std::string_view arg : args) {
    if (arg == "--whole-words")
      request.WholeWordsOnly = true;
    else if (arg == "--existing-only")
      request.ExistingOnly = true;
    else
      rest.push_back(arg);
  }
  if (rest.size() != 3) return Fail("usage: probe db replace [--whole-words] [--existing-only] FILE QUERY REPLACEMENT");
  auto database = TMoleculeDatabase::Open(rest[0], true);
  if (!request.SetText(rest[1])) return Fail("The query holds no complete condition: " + std::string(rest[1]));
  request.ReplaceValue = rest[2];
  PrintNumbers(database->Replace(request));
  return 0;
}

int DbList(const std::filesystem::path& file) {
  auto database = TMoleculeDatabase::Open(file, false);
  for (int number = 1; number <= database->Count(); ++number) {
    JsonLine data;
    for (const TDBDataItem* item : database->Data(number)) {
      const TDBDataName* field = database->Fields().FieldByID(item->ID);
      data.Text(field ? field->Value : std::to_string(item->ID), item->Value);
    }
    std::printf("%s\n", JsonLine()
                            .Int("record", number)
                            .Int("id", database->IDOf(number))
                            .Int("atoms", database->Molecule(number)->Count())
                            .Number("weight", database->Weight(number), 4)
                            .Object("data", data)
                            .Finish()
                            .c_str());
  }
  return 0;
}

int DbWeight(const std::filesystem::path& file, std::string_view low, std::string_view high) {
  double from = 0, to = 0;
  if (!TextToDouble(low, from) || !TextToDouble(high, to)) return Fail("The weights are no numbers");
  PrintNumbers(TMoleculeDatabase::Open(file, false)->ByWeight(from, to));
  return 0;
}

}  // namespace ventrolo::probe
