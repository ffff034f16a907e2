// The search by conditions over 10,000 database records against the same query put to SQLite in the same
// run: three conditions (a text, a number range and a date) that each record is tested against, with no
// index on either side. The search by weight goes through the weight index. The records are alcohols with NAME, MW and
// DATE values of the kinds that the database check makes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <random>

#include "base/dates.h"
#include "store/moldb/molecule_database.h"
#include "store/moldb/search_dates.h"

namespace ventrolo {
namespace {

constexpr int kRecords = 10000;
constexpr std::string_view kQuery =
    "'NAME' Includes 'amine' AND 'MW' In Range '100..200' AND 'DATE' Later Than '1 January 2010'";
constexpr std::string_view kSql =
    "SELECT n FROM r WHERE instr(upper(name), upper(?)) > 0 AND mwn BETWEEN ? AND ? AND day > ? ORDER BY n";

struct Record {
  std::string name;
  double mw = 0;
  std::string mwText;
  int year = 0, month = 0, day = 0;
};

std::vector<Record> MakeRecords() {
  static constexpr std::array<std::string_view, 12> kWords = {"acid",  "Acid", "amine", "cat",     "cats",  "methyl",
                                                              "ethyl", "and",  "ol",    "benzene", "Ester", "chloride"};
  std::mt19937 random(33);
  std::vector<Record> records(kRecords);
  for (Record& record : records) {
    const int words = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < words; ++i) {
      if (i > 0) record.name += ' ';
      record.name += kWords[random() % kWords.size()];
    }
    record.mw = 20 + (random() % 4800000) / 10000.0;
    record.mwText = fmt::format("{:.5f}", record.mw);
    const std::int64_t days = DaysFromCivil(1990, 1, 1) + static_cast<std::int64_t>(random() % 13000);
    CivilFromDays(days, record.year, record.month, record.day);
  }
  return records;
}

std::unique_ptr<TMoleculeDatabase> MakeDatabase(const std::vector<Record>& records) {
  auto database = TMoleculeDatabase::OpenOn(
      THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create)), true);
  // Alcohols of one to twelve carbons in turn.
  std::vector<std::unique_ptr<TMDBMolecule>> alcohols;
  for (int carbons = 1; carbons <= 12; ++carbons) {
    auto molecule = std::make_unique<TMDBMolecule>();
    for (int i = 0; i < carbons; ++i) molecule->AddAtom("C").HCount = i == 0 ? 3 : 2;
    molecule->AddAtom("O").HCount = 1;
    for (int i = 1; i <= carbons; ++i) molecule->SetBondCode(i, i + 1, BondWrite::Add, bond_code::kSingle);
    alcohols.push_back(std::move(molecule));
  }
  int next = 0;
  for (const Record& record : records) {
    TDBData data;
    std::string date = FormatDatePattern(kSearchDatePattern, record.day, record.month, record.year);
    NormalizeDateText(date);
    SetFieldValue(data, "NAME", record.name, &database->Fields());
    SetFieldValue(data, "MW", record.mwText, &database->Fields());
    SetFieldValue(data, "DATE", date, &database->Fields());
    database->Add(*alcohols[static_cast<std::size_t>(next++ % 12)], data);
  }
  database->Commit();
  return database;
}

const std::vector<Record>& Records() {
  static const std::vector<Record> records = MakeRecords();
  return records;
}

TMoleculeDatabase& Database() {
  static const std::unique_ptr<TMoleculeDatabase> database = MakeDatabase(Records());
  return *database;
}

void ThreeConditionSearch(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    TDataSearchRequest request;
    request.SetText(kQuery);
    found = Database().Search(request).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ThreeConditionSearch)->Unit(benchmark::kMillisecond);

void ThreeConditionSearchInSqlite(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE r (n INTEGER PRIMARY KEY, name TEXT, mw TEXT, mwn REAL, day TEXT)", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO r VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr);
  int n = 0;
  for (const Record& record : Records()) {
    const std::string day = fmt::format("{:04}-{:02}-{:02}", record.year, record.month, record.day);
    sqlite3_bind_int(insert, 1, ++n);
    sqlite3_bind_text(insert, 2, record.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, record.mwText.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 4, record.mw);
    sqlite3_bind_text(insert, 5, day.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, kSql.data(), static_cast<int>(kSql.size()), &query, nullptr);
  std::size_t found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(query, 1, "amine", -1, SQLITE_STATIC);
    sqlite3_bind_double(query, 2, 100);
    sqlite3_bind_double(query, 3, 200);
    sqlite3_bind_text(query, 4, "2010-01-01", -1, SQLITE_STATIC);
    found = 0;
    while (sqlite3_step(query) == SQLITE_ROW) ++found;
    sqlite3_reset(query);
    benchmark::DoNotOptimize(found);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ThreeConditionSearchInSqlite)->Unit(benchmark::kMillisecond);

/// Through the weight index: the cost follows the records found (one alcohol in twelve, propanol), not
/// the records held.
void FindByWeight(benchmark::State& state) {
  std::size_t found = 0;
  for (auto _ : state) {
    found = Database().ByWeight(60, 61).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(FindByWeight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
