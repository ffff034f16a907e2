#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"
#include "mol_block.h"

namespace ventrolo {
namespace {

/// Buckminsterfullerene, cubane and beta-cyclodextrin (wedged), from an independent toolkit.
constexpr const char* kCages = "chem/stereo/data/cages.sdf";
// The limit holds for the optimised build; under the sanitizers the test only shows that ranking ends.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kRankingLimitSeconds = 60.0;
#else
constexpr double kRankingLimitSeconds = 1.0;
#endif

TEST(RankingCost, EveryAtomOfACageIsRankedWithinASecond) {
  std::ifstream in(kCages);
  ASSERT_TRUE(in) << kCages;
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  int structures = 0;
  for (std::size_t at = 0, end = 0; (end = all.find("$$$$", at)) != std::string::npos; at = end + 5) {
    auto molecule = test::MoleculeFromMolBlock(all.substr(at, end - at));
    ++structures;
    TStereoEngine engine(*molecule);
    for (int atom = 1; atom <= molecule->Count(); ++atom) {
      const auto start = std::chrono::steady_clock::now();
      engine.IsRankableCentre(atom);
      const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
      ASSERT_LT(spent.count(), kRankingLimitSeconds) << "structure " << structures << " atom " << atom;
    }
    const auto start = std::chrono::steady_clock::now();
    PerceiveStereoDescriptors(*molecule);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent.count(), kRankingLimitSeconds * 2) << "structure " << structures;
  }
  EXPECT_EQ(structures, 3);
}

}  // namespace
}  // namespace ventrolo
