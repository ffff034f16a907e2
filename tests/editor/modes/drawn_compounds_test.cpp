// Aspirin and L-alanine drawn with the tools by pointer events, exported as molfiles and read back by RDKit,
// whose canonical SMILES must be those of the compounds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "base/numbers.h"
#include "chem/convert/ed_molecule.h"
#include "chem/elements/element_table.h"
#include "chem/formula/molecule_formula.h"
#include "editor/modes/click_tools.h"
#include "editor/modes/mode_factory.h"
#include "editor/modes/modes_fixture.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/extract_molecule.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "support/sandbox.h"
#include "system/process.h"

namespace ventrolo::test {
namespace {

constexpr char kJudge[] = "/usr/bin/python3";
constexpr char kCanonicalScript[] =
    "import sys\n"
    "from rdkit import Chem\n"
    "m = Chem.MolFromMolFile(sys.argv[1])\n"
    "r = Chem.MolFromSmiles(sys.argv[2])\n"
    "print(Chem.MolToSmiles(m) if m else 'unreadable')\n"
    "print(Chem.MolToSmiles(r))\n";
/// Each Sgroup as type, atom count and label; then the number of pseudo atoms.
constexpr char kSgroupScript[] =
    "import sys\n"
    "from rdkit import Chem\n"
    "m = Chem.MolFromMolFile(sys.argv[1])\n"
    "groups = Chem.GetMolSubstanceGroups(m) if m else []\n"
    "print(' '.join('%s:%d:%s' % (g.GetProp('TYPE'), len(g.GetAtoms()),\n"
    "      g.GetProp('LABEL') if g.HasProp('LABEL') else '') for g in groups) if m else 'unreadable')\n"
    "print(sum(1 for a in m.GetAtoms() if a.GetAtomicNum() == 0) if m else -1)\n";

constexpr int kBenzeneAtoms = 6;

class DrawnCompounds : public ModesPage {
 protected:
  void SetUp() override {
    const sys::ProcessExit probe = sys::RunProcess(kJudge, {"-c", "import rdkit"});
    if (probe.code != 0) GTEST_SKIP() << "RDKit is not installed for " << kJudge;
  }
  void TearDown() override { EditorState().CurrentElement = nullptr; }

  /// A benzene ring placed on the empty page with the ring tool, or null when the tool placed no six atoms.
  const TEdMol* PlaceBenzene() {
    if (!ChooseTemplateTool(*handler, "BENZENE")) return nullptr;
    constexpr TPoint kWhere{1000, 1000};
    base.PointerMove(kWhere, {});
    Click(kWhere);
    Idle();
    return AtomCount() == kBenzeneAtoms ? Molecules()[0] : nullptr;
  }
  TPoint At(const TEdAtom* atom) const { return RPointToPoint(atom->Position()); }
  /// The point one standard bond from the atom, at the angle (degrees, y down).
  static TPoint Towards(TPoint from, double degrees, double length) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {from.X + static_cast<int>(std::lround(length * std::cos(a))),
            from.Y + static_cast<int>(std::lround(length * std::sin(a)))};
  }
  void Element(std::string_view symbol) { EditorState().CurrentElement = FindElement(symbol, true); }
  /// The first two lines that the script prints for our molfile and the argument.
  std::pair<std::string, std::string> RunJudge(const char* script, std::string_view argument) {
    TempFolder folder;
    const auto molfile = folder / "drawn.mol";
    std::ofstream(molfile, std::ios::binary) << Molfile();
    const auto out = folder / "out.txt";
    sys::ProcessOptions options;
    options.standardOutput = out;
    sys::RunProcess(kJudge, {"-c", script, molfile.string(), std::string(argument)}, options);
    std::ifstream in(out);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    return {first, second};
  }
  /// The compound's canonical SMILES as RDKit reads our molfile, and the reference's.
  std::pair<std::string, std::string> Judge(std::string_view reference) {
    return RunJudge(kCanonicalScript, reference);
  }
};

TEST_F(DrawnCompounds, Aspirin) {
  const TEdMol* ring = PlaceBenzene();
  ASSERT_NE(ring, nullptr);
  const TPoint a1 = At(ring->Atoms().At(0));
  const TPoint a2 = At(ring->Atoms().At(1));
  const double bond = std::hypot(a2.X - a1.X, a2.Y - a1.Y);
  // The carboxyl group at the top atom, straight up.
  Element("C");
  Choose(tool::kSingleBond);
  const TPoint c7 = Towards(a1, -90, bond);
  Drag(a1, c7);
  Element("O");
  Choose(tool::kElementO);
  const TPoint o8 = Towards(c7, -150, bond);
  Drag(c7, o8);
  Drag(c7, Towards(c7, -30, bond));
  Choose(tool::kDoubleBond);
  Click({(c7.X + o8.X) / 2, (c7.Y + o8.Y) / 2});
  // The acetoxy group at the next atom, outward from the ring.
  Choose(tool::kElementO);
  const TPoint o10 = Towards(a2, -30, bond);
  Drag(a2, o10);
  Element("C");
  Choose(tool::kSingleBond);
  const TPoint c11 = Towards(o10, 30, bond);
  Drag(o10, c11);
  Drag(c11, Towards(c11, 90, bond));
  Element("O");
  Choose(tool::kElementO);
  const TPoint o12 = Towards(c11, -30, bond);
  Drag(c11, o12);
  Choose(tool::kDoubleBond);
  Click({(c11.X + o12.X) / 2, (c11.Y + o12.Y) / 2});
  Idle();
  ASSERT_EQ(Molecules().size(), 1u) << Snapshot();
  EXPECT_EQ(AtomCount(), 13);
  const auto [drawn, expected] = Judge("CC(=O)Oc1ccccc1C(=O)O");
  EXPECT_EQ(drawn, expected) << Molfile();
  // The editor's own count of the hydrogens, which the status line shows, agrees.
  const std::unique_ptr<TEdMolecule> molecule =
      ExtractMolecule(*base.Page(), kRequestParts | kRequestSeveral | kRequestPerceive);
  ASSERT_NE(molecule, nullptr);
  EXPECT_EQ(FormulaTextPlain(*molecule, false), "C9H8O4");
}

TEST_F(DrawnCompounds, TypedLabelsOnBothSidesOfARing) {
  const TEdMol* ring = PlaceBenzene();
  ASSERT_NE(ring, nullptr);
  const TEdAtom* left = ring->Atoms().At(0);
  const TEdAtom* right = left;
  for (const TEdAtom* atom : ring->Atoms()) {
    if (atom->X < left->X) left = atom;
    if (atom->X > right->X) right = atom;
  }
  const TPoint a1 = At(ring->Atoms().At(0));
  const TPoint a2 = At(ring->Atoms().At(1));
  const double bond = std::hypot(a2.X - a1.X, a2.Y - a1.Y);
  Choose(tool::kSingleBond);
  const TPoint ether = Towards(At(left), 180, bond);
  const TPoint acid = Towards(At(right), 0, bond);
  Drag(At(left), ether);
  Drag(At(right), acid);
  for (const auto& [point, text] : {std::pair{acid, "CO2H"}, std::pair{ether, "OMe"}}) {
    handler->SetTool(tool::kLabel, std::make_unique<TLabelToolHandler>(
                                       *handler,
                                       [label = std::string(text)](std::string& typed) {
                                         typed = label;
                                         return true;
                                       },
                                       [](std::string_view) { return false; }));
    Click(point);
  }
  Idle();
  ASSERT_EQ(AtomCount(), 8);
  const std::unique_ptr<TEdMolecule> molecule =
      ExtractMolecule(*base.Page(), kRequestParts | kRequestSeveral | kRequestPerceive);
  ASSERT_NE(molecule, nullptr);
  EXPECT_EQ(FormulaTextPlain(*molecule, false), "C8H8O3") << "the ether written to the left counts as OMe";
  const TEdAtom* shownLeft = nullptr;
  for (const TEdAtom* atom : Molecules()[0]->Atoms()) {
    if (atom->HasLabel() && atom->X < left->X) shownLeft = atom;
  }
  ASSERT_NE(shownLeft, nullptr);
  EXPECT_EQ(shownLeft->LabelText, "MeO");
  EXPECT_NE(Molfile().find("\nOMe\n"), std::string::npos) << Molfile();
}

TEST_F(DrawnCompounds, LAlanine) {
  Element("C");
  Choose(tool::kSingleBond);
  const TPoint alpha{1000, 1000};
  const TPoint carboxyl = Towards(alpha, -30, 60);
  Drag(alpha, carboxyl);
  Element("N");
  Choose(tool::kElementN);
  Drag(alpha, Towards(alpha, -150, 60));
  Element("O");
  Choose(tool::kElementO);
  const TPoint oxo = Towards(carboxyl, -90, 60);
  Drag(carboxyl, oxo);
  Drag(carboxyl, Towards(carboxyl, 30, 60));
  Choose(tool::kDoubleBond);
  Click({(carboxyl.X + oxo.X) / 2, (carboxyl.Y + oxo.Y) / 2});
  // The methyl group behind the page, drawn from the stereocentre.
  Element("C");
  Choose(tool::kHashBond);
  Drag(alpha, Towards(alpha, 90, 60));
  Idle();
  ASSERT_EQ(AtomCount(), 6);
  const auto [drawn, expected] = Judge("C[C@H](N)C(=O)O");
  EXPECT_EQ(drawn, expected) << Molfile();
}

TEST_F(DrawnCompounds, PolymerBracketsAndAMarkushPointReachTheMolfile) {
  Element("C");
  Choose(tool::kSingleBond);
  const TPoint a1{1000, 1000};
  const TPoint a2 = Towards(a1, -30, 60);
  const TPoint a3 = Towards(a2, 30, 60);
  const TPoint a4 = Towards(a3, -30, 60);
  Drag(a1, a2);
  Drag(a2, a3);
  Drag(a3, a4);
  // The repeating unit of the two middle atoms.
  Choose(tool::kPolymerBracket);
  constexpr int kMargin = 15;
  Drag({a2.X - kMargin, std::min(a2.Y, a3.Y) - kMargin}, {a3.X + kMargin, std::max(a2.Y, a3.Y) + kMargin});
  Choose(tool::kMarkush);
  Click(a4);
  Idle();
  ASSERT_EQ(AtomCount(), 4);
  const auto [groups, points] = RunJudge(kSgroupScript, "");
  EXPECT_EQ(groups, "SRU:2:n") << Molfile();
  EXPECT_EQ(points, "1") << "the attachment point is a pseudo atom: " << Molfile();
}

}  // namespace
}  // namespace ventrolo::test
