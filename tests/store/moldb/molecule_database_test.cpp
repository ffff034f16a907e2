#include "store/moldb/molecule_database.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "store/hole_stream.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::TempFolder;

/// A chain of carbons with an oxygen at its end.
std::unique_ptr<TMDBMolecule> Alcohol(int carbons) {
  auto molecule = std::make_unique<TMDBMolecule>();
  for (int i = 0; i < carbons; ++i) {
    TAtom& carbon = molecule->AddAtom("C");
    carbon.X = 10 * i;
    carbon.HCount = i == 0 ? 3 : 2;
  }
  molecule->AddAtom("O").HCount = 1;
  for (int i = 1; i <= carbons; ++i) molecule->SetBondCode(i, i + 1, BondWrite::Add, bond_code::kSingle);
  return molecule;
}

/// A new database file of alcohols with one to count carbons, NAME "alcohol N" and NOTE "cat" in every other
/// one; answers whether it was committed.
bool WriteAlcohols(const std::filesystem::path& file, int count) {
  auto database = TMoleculeDatabase::Create(file);
  for (int n = 1; n <= count; ++n) {
    TDBData data;
    SetFieldValue(data, "NAME", "alcohol " + std::to_string(n), &database->Fields());
    if (n % 2 == 0) SetFieldValue(data, "NOTE", "cat", &database->Fields());
    database->Add(*Alcohol(n), data);
  }
  return database->Commit();
}

std::vector<int> Search(const TMoleculeDatabase& database, std::string_view query) {
  TDataSearchRequest request;
  EXPECT_TRUE(request.SetText(query)) << query;
  return database.Search(request);
}

TEST(MoleculeDatabase, EntriesSurviveReopeningAndAreFoundByDataAndWeight) {
  const TempFolder folder;
  const auto file = folder / "alcohols.vdb";
  ASSERT_TRUE(WriteAlcohols(file, 12));
  auto database = TMoleculeDatabase::Open(file, false);
  ASSERT_EQ(database->Count(), 12);
  EXPECT_EQ(database->Molecule(3)->Count(), 4);
  EXPECT_EQ(database->Molecule(3)->GetAtomX(3), 20);
  EXPECT_EQ(database->Value(5, "name"), "alcohol 5");
  EXPECT_EQ(Search(*database, "'NAME' Contains Word '1' OR 'NAME' Includes '12'"), (std::vector<int>{1, 12}));
  EXPECT_EQ(Search(*database, "'NOTE' NOT Exists AND 'NAME' Includes '1'"), (std::vector<int>{1, 11}));
  // Ethanol weighs 46.07, each further CH2 14.03.
  EXPECT_EQ(database->ByWeight(40, 61), (std::vector<int>{2, 3}));
  EXPECT_NEAR(database->Weight(2), 46.07, 0.01);

  TDataSearchRequest incomplete;
  auto item = std::make_unique<TDBDataSearchItem>();
  item->AddField("NAME");
  incomplete.Add(std::move(item));
  EXPECT_THROW(database->Search(incomplete), EFail);
}

TEST(MoleculeDatabase, TheMolecularWeightThatARecordShowsIsSearchedByNameAndAsAnyField) {
  const TempFolder folder;
  const auto file = folder / "alcohols.vdb";
  ASSERT_TRUE(WriteAlcohols(file, 12));
  auto database = TMoleculeDatabase::Open(file, false);
  // Ethanol weighs 46.07 and propanol 60.10; the names hold no number above 20.
  const struct {
    const char* query;
    std::vector<int> found;
  } cases[] = {{"'Molecular weight' In Range '40..61'", {2, 3}},
               {"'molecular weight' Less Than '40'", {1}},
               {"'Any Field' More Than '160'", {11, 12}},
               {"'NAME' Includes '2' AND 'Molecular weight' More Than '170'", {12}}};
  for (const auto& c : cases) EXPECT_EQ(Search(*database, c.query), c.found) << c.query;
  EXPECT_TRUE(Search(*database, "'HEIGHT' Exists").empty()) << "another unknown name matches nothing";
}

// A database made from an SD file names each record by its molfile's title line, and shows and finds that
// name as a field; a record that brings a name item of its own keeps it.
TEST(MoleculeDatabase, AnSDRecordsTitleLineIsTheRecordsName) {
  const auto record = [](std::string_view title, std::string_view items) {
    return fmt::format(
        "{}\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  2  1  0\nM  END\n{}$$$$\n",
        title, items);
  };
  const std::string text = record("methanol", ">  <CAS>\n67-56-1\n\n") +
                           record("  title line  ", ">  <name>\nwood alcohol\n\n") + record("", "");
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / "named.vdb";
  {
    auto database = TMoleculeDatabase::Create(file);
    std::unique_ptr<TTextFile> sd = TTextFile::OnText(text);
    for (int n = 0; n < 3; ++n) {
      std::unique_ptr<TSDFRecord> read = TSDFRecord::Read(*sd, false);
      const TDBData data = DataOfSDRecord(*read, database->Fields());
      database->Add(*TSDFMolecule::FromRecord(std::move(read), false), data);
    }
    ASSERT_TRUE(database->Commit());
  }
  auto database = TMoleculeDatabase::Open(file, false);
  EXPECT_EQ(database->Value(1, kRecordNameField), "methanol");
  EXPECT_EQ(database->Value(1, "CAS"), "67-56-1");
  EXPECT_EQ(database->Value(2, kRecordNameField), "wood alcohol");
  EXPECT_EQ(database->Value(3, kRecordNameField), "");
  EXPECT_EQ(Search(*database, "'Name' Exact 'methanol'"), std::vector<int>{1});
}

TEST(MoleculeDatabase, ALargeMoleculeIsRefusedWithAReason) {
  auto database = TMoleculeDatabase::OpenOn(
      THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create)), true);
  try {
    database->Add(*Alcohol(300), TDBData());
    FAIL() << "a molecule of 301 atoms was stored";
  } catch (const EFail& failure) {
    EXPECT_NE(failure.Message().find("at most 255 atoms"), std::string::npos) << failure.Message();
  }
  EXPECT_EQ(database->Count(), 0);
}

/// The record location that the root's cookie names, and a field of the root record.
struct RootFacts {
  std::int32_t rootPos = 0;
  std::int32_t idsPos = 0;
};

RootFacts ReadRootFacts(const std::filesystem::path& file) {
  auto database = TMoleculeDatabase::Open(file, false);
  std::string cookie;
  EXPECT_TRUE(database->Container().GetCookie(std::string(kMolDatabaseRootCookie), cookie));
  RootFacts facts;
  facts.rootPos = std::stoi(cookie.substr(0, cookie.find(' ')));
  const std::string bytes = test::ReadFile(file);
  // The root's data: tag, version, last ID, then the locations of fields, entries and the ID index.
  const std::size_t at = static_cast<std::size_t>(facts.rootPos) + TRecordHeader::kSize + 4 + 2 + 4 + 8 + 8;
  for (int i = 3; i >= 0; --i) facts.idsPos = facts.idsPos << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return facts;
}

void PutLE(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(MoleculeDatabase, DamageIsToldNotRead) {
  const TempFolder folder;
  const auto file = folder / "small.vdb";
  // Written as files were before records carried their checks, so that the damage below reaches the
  // reader's own tests of what a record holds.
  HoleStreamSwitches().ChecksumOnWrite = false;
  const bool written = WriteAlcohols(file, 3);
  HoleStreamSwitches().ChecksumOnWrite = true;
  ASSERT_TRUE(written);
  const std::string whole = test::ReadFile(file);
  const RootFacts facts = ReadRootFacts(file);
  const auto expectFailure = [&](std::string_view bytes, std::string_view said) {
    const auto damaged = folder / "damaged.vdb";
    test::WriteFile(damaged, bytes);
    try {
      TMoleculeDatabase::Open(damaged, false);
      ADD_FAILURE() << "opened a file whose " << said;
    } catch (const EFail& failure) {
      EXPECT_NE(failure.Message().find("damaged.vdb"), std::string::npos) << failure.Message();
      EXPECT_NE(failure.Message().find(said), std::string::npos) << failure.Message();
    }
  };
  // A root record cut after its version.
  std::string cut = whole;
  PutLE(cut, static_cast<std::size_t>(facts.rootPos), TRecordHeader::kSize + 6, 4);
  expectFailure(cut, "root record is cut short");
  // An index chunk that claims more values than a chunk holds.
  std::string badCount = whole;
  PutLE(badCount, static_cast<std::size_t>(facts.idsPos) + TRecordHeader::kSize, TMDBIndex::kChunkValues + 1, 2);
  expectFailure(badCount, "index by ID holds a chunk with a bad count");
  expectFailure("", "cannot be opened");
}

TEST(MoleculeDatabase, AReplaceKilledMidwayKeepsTheLastCommittedState) {
  const TempFolder folder;
  const auto file = folder / "cats.vdb";
  ASSERT_TRUE(WriteAlcohols(file, 20));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto database = TMoleculeDatabase::Open(file, true);
    TDataReplaceRequest request;
    request.SetText("'NOTE' Includes 'cat'");
    request.ReplaceValue = "dog";
    int changed = 0;
    // Five records are rewritten in the container, none committed, when the process dies.
    database->Replace(request, [&](int) {
      if (++changed == 5) std::raise(SIGKILL);
    });
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  {
    auto database = TMoleculeDatabase::Open(file, true);
    EXPECT_EQ(Search(*database, "'NOTE' Includes 'cat'").size(), 10u);
    TDataReplaceRequest request;
    request.SetText("'NOTE' Includes 'cat'");
    request.ReplaceValue = "dog";
    EXPECT_EQ(database->Replace(request).size(), 10u);
  }
  auto database = TMoleculeDatabase::Open(file, false);
  EXPECT_EQ(Search(*database, "'NOTE' Exact 'dog'").size(), 10u);
  EXPECT_EQ(database->Count(), 20);
}

}  // namespace
}  // namespace ventrolo
