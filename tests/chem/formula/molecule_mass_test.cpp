#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chem/formula/molecular_mass.h"
#include "chem/formula/molecule_formula.h"
#include "smiles_fixture.h"

namespace ventrolo {
namespace {

using test::MoleculeFromSmiles;

// The tables' atomic weights follow different IUPAC editions (chlorine 35.45 against 35.453), which
// moves an average mass by a few thousandths; exact masses agree to the microdalton.
constexpr double kAverageTolerance = 0.02;
constexpr double kExactTolerance = 0.0001;

struct Reference {
  std::string smiles, formula;
  double average = 0, monoisotopic = 0;
};

std::vector<Reference> References() {
  // Tests run in tests/. (__FILE__ may be relative to the build folder when ccache rewrites paths.)
  std::ifstream file("chem/formula/mass_references.txt");
  std::vector<Reference> references;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Reference r;
    std::string average, mono;
    std::getline(fields, r.smiles, '\t');
    std::getline(fields, r.formula, '\t');
    std::getline(fields, average, '\t');
    std::getline(fields, mono, '\t');
    r.average = std::stod(average);
    r.monoisotopic = std::stod(mono);
    references.push_back(r);
  }
  return references;
}

double Mass(TMolecule& molecule, MassKind kind) {
  double mass = 0;
  EXPECT_TRUE(MolecularMass(molecule, kind, {}, false, mass));
  return mass;
}

TEST(MoleculeMass, AgreesWithAnIndependentToolkit) {
  std::vector<Reference> references = References();
  ASSERT_GE(references.size(), 60u);
  for (const Reference& r : references) {
    auto molecule = MoleculeFromSmiles(r.smiles);
    EXPECT_EQ(FormulaTextPlain(*molecule, false), r.formula) << r.smiles;
    EXPECT_NEAR(Mass(*molecule, MassKind::Average), r.average, kAverageTolerance) << r.smiles;
    EXPECT_NEAR(Mass(*molecule, MassKind::Monoisotopic), r.monoisotopic, kExactTolerance) << r.smiles;
  }
}

TEST(MoleculeMass, ALabelWeighsAsTheGroupDrawnOut) {
  struct Case {
    const char* labelled;
    const char* drawn;
  } cases[] = {{"C1=CC=C(C=C1){COOH}", "C1=CC=C(C=C1)C(=O)O"},
               {"C{Ph}", "CC1=CC=CC=C1"},
               {"{Boc}N1CCCC1", "CC(C)(C)OC(=O)N1CCCC1"},
               {"O{Ts}", "CC1=CC=C(C=C1)S(=O)(=O)O"}};
  for (const Case& c : cases) {
    auto labelled = MoleculeFromSmiles(c.labelled);
    auto drawn = MoleculeFromSmiles(c.drawn);
    EXPECT_EQ(FormulaTextPlain(*labelled, false), FormulaTextPlain(*drawn, false)) << c.labelled;
    for (MassKind kind : {MassKind::Average, MassKind::Monoisotopic, MassKind::Nominal}) {
      EXPECT_EQ(MassText(*labelled, kind, {}), MassText(*drawn, kind, {})) << c.labelled;
    }
  }
}

TEST(MoleculeMass, WritesItsTextWithDisplayDecimals) {
  auto ethanol = MoleculeFromSmiles("CCO");
  EXPECT_EQ(MassText(*ethanol, MassKind::Average, {}), "46.069");
  EXPECT_EQ(MassText(*ethanol, MassKind::Monoisotopic, {}), "46.0419");
  EXPECT_EQ(MassText(*ethanol, MassKind::Nominal, {}), "46");
  EXPECT_DOUBLE_EQ(GetMass(*ethanol, MassKind::Average, false), 46.069);
  EXPECT_EQ(MassText(*MoleculeFromSmiles("C{Xyz}"), MassKind::Average, {}), "15.035+?");
  EXPECT_EQ(MassText(*MoleculeFromSmiles("{Xyz}"), MassKind::Average, {}), "?");
}

TEST(MoleculeMass, CountsEachElectronOnce) {
  auto cation = MoleculeFromSmiles("C[N+](C)(C)C");
  auto neutral = MoleculeFromSmiles("C[N](C)(C)C");
  double difference = Mass(*neutral, MassKind::Monoisotopic) - Mass(*cation, MassKind::Monoisotopic);
  EXPECT_NEAR(difference, 0.0005486, 1e-9);
  // A charge spread over five atoms is one charge.
  auto ring = MoleculeFromSmiles("C1=CC=CC1");
  TMolDataDistrCharge& charge =
      *ring->GetDistrCharges().At(ring->GetDistrCharges().Push(std::make_unique<TMolDataDistrCharge>(-1, 0)));
  for (std::uint16_t a = 1; a <= 5; ++a) charge.AddAtom(a);
  auto plain = MoleculeFromSmiles("C1=CC=CC1");
  EXPECT_NEAR(Mass(*ring, MassKind::Monoisotopic) - Mass(*plain, MassKind::Monoisotopic), 0.0005486, 1e-9);
}

}  // namespace
}  // namespace ventrolo
