#include "engines/layout/coordgen_layout.h"

#include <coordgen/sketcherMinimizer.h>

#include <cmath>
#include <memory>
#include <mutex>

#include "chem/elements/element_table.h"
#include "chem/molecule/molecule.h"
#include "chem/stereo/stereo_engine.h"

namespace ventrolo {
namespace {

/// The library's own bond length.
constexpr float kCoordgenBondLength = 50.0f;
/// Where Debian installs the library's ring templates.
constexpr const char* kTemplateFolder = "/usr/share/coordgen";
/// Atoms that are no element (labels, R groups, query atoms) are laid out as carbon.
constexpr int kStandInAtomicNumber = 6;

int LayoutAtomicNumber(const TAtom& atom) {
  if (atom.Symbol == atom_symbol::kDeuterium || atom.Symbol == atom_symbol::kTritium) return 1;
  const int z = AtomicNumberOf(atom.Symbol, false);
  return z >= 1 ? z : kStandInAtomicNumber;
}

int LayoutBondOrder(std::int32_t code) {
  const int order = BondPlainOrder(code);
  return order >= 1 && order <= 3 ? order : 1;
}

double Cross(const TAtom& origin, const TAtom& toward, const TAtom& point) {
  return static_cast<double>(toward.X - origin.X) * (point.Y - origin.Y) -
         static_cast<double>(toward.Y - origin.Y) * (point.X - origin.X);
}

int FirstSubstituent(const TAtom& end, int partner) {
  for (const TNeighbourEntry& entry : end.Neighbours) {
    if (entry.IsOccupied() && entry.Atom != partner) return entry.Atom;
  }
  return 0;
}

/// Tells the library the arrangement that the drawing gives a stereo double bond.
void KeepDoubleBond(const TMolecule& molecule, int a, int b, const std::vector<sketcherMinimizerAtom*>& atoms,
                    sketcherMinimizerBond& bond) {
  const int sa = FirstSubstituent(*molecule.Atom(a), b);
  const int sb = FirstSubstituent(*molecule.Atom(b), a);
  if (sa == 0 || sb == 0) return;
  const double sideA = Cross(*molecule.Atom(a), *molecule.Atom(b), *molecule.Atom(sa));
  const double sideB = Cross(*molecule.Atom(a), *molecule.Atom(b), *molecule.Atom(sb));
  if (sideA == 0 || sideB == 0) return;
  sketcherMinimizerBondStereoInfo info;
  info.atom1 = atoms[static_cast<std::size_t>(sa - 1)];
  info.atom2 = atoms[static_cast<std::size_t>(sb - 1)];
  info.stereo =
      (sideA > 0) == (sideB > 0) ? sketcherMinimizerBondStereoInfo::cis : sketcherMinimizerBondStereoInfo::trans;
  bond.setStereoChemistry(info);
  bond.setAbsoluteStereoFromStereoInfo();
}

}  // namespace

std::vector<std::pair<float, float>> LayOutMolecule(const TMolecule& molecule, bool minimise) {
  static std::once_flag templates;
  std::call_once(templates, [] {
    sketcherMinimizer::setTemplateFileDir(kTemplateFolder);
    sketcherMinimizer::loadTemplates();
  });
  std::vector<std::pair<float, float>> points;
  if (molecule.Count() == 0) return points;
  const TStereoEngine stereo(molecule);
  sketcherMinimizer minimizer;
  minimizer.setSkipMinimization(!minimise);
  // The minimiser takes the molecule over and frees it with itself.
  auto* layout = new sketcherMinimizerMolecule();
  std::vector<sketcherMinimizerAtom*> atoms;
  for (int atom = 1; atom <= molecule.Count(); ++atom) {
    const TAtom& record = *molecule.Atom(atom);
    sketcherMinimizerAtom* added = layout->addNewAtom();
    added->setAtomicNumber(LayoutAtomicNumber(record));
    added->charge = record.Charge;
    added->_implicitHs = record.HCount;
    atoms.push_back(added);
  }
  std::vector<sketcherMinimizerBond*> bonds;
  std::vector<std::pair<int, int>> stereoBonds;
  for (int a = 1; a <= molecule.Count(); ++a) {
    for (const TNeighbourEntry& entry : molecule.Atom(a)->Neighbours) {
      if (!entry.IsOccupied() || entry.Atom <= a || !molecule.IsValidAtom(entry.Atom)) continue;
      sketcherMinimizerBond* bond =
          layout->addNewBond(atoms[static_cast<std::size_t>(a - 1)], atoms[static_cast<std::size_t>(entry.Atom - 1)]);
      bond->setBondOrder(LayoutBondOrder(entry.Code));
      bonds.push_back(bond);
      if (stereo.IsStereoDoubleBond(a, entry.Atom)) stereoBonds.emplace_back(a, entry.Atom);
    }
  }
  // The arrangement of a double bond is read through the neighbours, which must be known first.
  layout->assignBondsAndNeighbors(atoms, bonds);
  for (std::size_t k = 0, b = 0; k < stereoBonds.size(); ++k) {
    const auto [first, second] = stereoBonds[k];
    while (b < bonds.size() && !(bonds[b]->getStartAtom() == atoms[static_cast<std::size_t>(first - 1)] &&
                                 bonds[b]->getEndAtom() == atoms[static_cast<std::size_t>(second - 1)]))
      ++b;
    if (b < bonds.size()) KeepDoubleBond(molecule, first, second, atoms, *bonds[b]);
  }
  minimizer.initialize(layout);
  minimizer.runGenerateCoordinates();
  const float scale = kLayoutBondLength / kCoordgenBondLength;
  for (const sketcherMinimizerAtom* atom : atoms) {
    const sketcherMinimizerPointF& point = atom->getCoordinates();
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) return {};
    points.emplace_back(point.x() * scale, -point.y() * scale);
  }
  return points;
}

}  // namespace ventrolo
