// The molfile bridge and the old-record reader held against damaged input: cut and changed bytes either
// fail cleanly or give a molecule, never a crash, a foreign exception or a runaway allocation.
#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/molecule/ed_lists.h"
#include "support/reader_fuzz.h"

namespace ventrolo::test {
namespace {

/// Polymer brackets, an atom list, an alias, a delocalisation, an attachment point, charges and wedges.
std::string RichMolfile() {
  return MolfileText({{"C", 0, 0},
                      {"C", 1.33f, 0},
                      {"C", 2.66f, 0},
                      {"L", 3.99f, 0},
                      {"C", 5.32f, 0},
                      {"", 2.66f, 1.33f},
                      {"N", 0, 1.33f},
                      {"", 6, 1}},
                     {{1, 2}, {2, 3, 2}, {3, 4, 1, 1}, {4, 5, 5}, {1, 7, 1, 6}, {2, 3}},
                     {"M  CHG  2   7   1   8  -1", "M  RAD  1   5   2", "M  ISO  1   1  13", "M  ALS   4  2 F N   O   ",
                      "A    5", "OMe", "M  STY  1   1 SRU", "M  SAL   1  2   2   3",
                      "M  SDI   1  4    0.6650   -0.5000    0.6650    0.5000", "M  SMT   1 n", "M  ZZA  1   1   6",
                      "M  ZZB   1  2   1   3", "M  ZZF  1   1   8", "M  ZZH   1  3   1   2   3", "M  ZZE  1   1  12"});
}

TEST(BridgeFuzz, DamagedMolfilesFailCleanlyOrGiveAMolecule) {
  RegisterElementsAndDrawingKinds();
  const FuzzReport report = FuzzStreamReader(RichMolfile(), [](TBaseStream& stream) {
    TPicture picture(nullptr, 300);
    ReadEdMolMolfileStream(stream, picture, false);
  });
  EXPECT_GT(report.results, 0);
}

TEST(BridgeFuzz, TheRichRecordWritesAndReadsBackInBothForms) {
  for (const bool v3000 : {false, true}) {
    TImported first = ImportMolfileText(RichMolfile());
    ASSERT_NE(first.mol, nullptr);
    const std::string written = WriteMolfileText(*first.mol, *first.picture, v3000);
    TImported again = ImportMolfileText(written);
    ASSERT_NE(again.mol, nullptr) << written;
    EXPECT_EQ(again.mol->Atoms().Count(), first.mol->Atoms().Count()) << written;
    EXPECT_EQ(again.mol->Bonds().Count(), first.mol->Bonds().Count()) << written;
    EXPECT_EQ(again.mol->Bonds().At(0)->Kind, kKindSemiboldDouble) << written;
  }
}

}  // namespace
}  // namespace ventrolo::test
