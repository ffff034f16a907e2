#include "filters/cml/cml_writer.h"

#include <fmt/format.h>

#include <cmath>

#include "base/dates.h"
#include "base/exceptions.h"
#include "base/stream.h"
#include "base/strings.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/bend_points.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {
namespace {

constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\"?>";
constexpr std::string_view kDocType = "<!DOCTYPE molecule SYSTEM \"cml.dtd\" []>";
constexpr std::string_view kIndentStep = "  ";
constexpr std::int32_t kScratchResolution = 300;
/// A bond of the default drawing length is this long in the file.
constexpr double kFileBondLength = 1.33;
constexpr double kFlatTolerance = 1e-6;

/// The bond kinds of the format: the drawn order, aromatic bonds as 8.
constexpr std::uint8_t kCmlKindNull = 0;
constexpr std::uint8_t kCmlKindDouble = 2;
constexpr std::uint8_t kCmlKindTriple = 3;
constexpr std::uint8_t kCmlKindWedge = 4;
constexpr std::uint8_t kCmlKindHash = 5;
constexpr std::uint8_t kCmlKindCoordinating = 6;
constexpr std::uint8_t kCmlKindUndefined = 7;
constexpr std::uint8_t kCmlKindAromatic = 8;

std::string Builtin(std::string_view name) { return fmt::format("builtin=\"{}\"", name); }

std::string Titled(std::string_view title) {
  return fmt::format("title=\"{}\" convention=\"{}\"", title, kCmlConvention);
}

std::uint8_t CmlKind(const TEdBond& bond) {
  if (bond.Kind == kKindAromatic || bond.Kind == kKindAromaticBothDashed) return kCmlKindAromatic;
  return bond.Order;
}

std::string ElementType(const TEdAtom& atom) {
  if (!atom.LabelText.empty()) return atom.LabelText;
  if (atom.Element) {
    std::string symbol = TrimStr(atom.Element->Symbol);
    if (!symbol.empty()) return symbol;
  }
  return "?";
}

std::string TodayText() {
  const LocalDateTime now = LocalNow();
  return fmt::format("{:02}/{:02}/{:04}", now.Month, now.Day, now.Year);
}

double CoordinateScale() {
  const std::int32_t stored = GetMolPref().StandardBondLength;
  return stored == 0 ? 1.0 : stored / kFileBondLength;
}

bool IsThreeDimensional(const TEdMol& mol) {
  const TEdAtoms& atoms = mol.Atoms();
  if (atoms.Count() == 0) return false;
  const float firstZ = atoms.At(0)->Z;
  for (int i = 1; i < atoms.Count(); ++i) {
    if (std::fabs(atoms.At(i)->Z - firstZ) > kFlatTolerance) return true;
  }
  return false;
}

bool IsCarbon(const TEdAtom& atom) { return atom.Element && TrimStr(atom.Element->Symbol) == "C"; }

/// A label such as CH3 or CH2OH stands for a group of atoms, carbons among them.
bool GroupHoldsCarbon(const TEdAtom& atom) {
  if (!atom.Group) return false;
  for (std::int32_t i = 0; i < atom.Group->Atoms().Count(); ++i)
    if (IsCarbon(*atom.Group->Atoms().At(i))) return true;
  return false;
}

void WriteAtoms(TCMLWriteHelper& out, const TEdMol& mol, double scale, bool threeD) {
  const char dimension = threeD ? '3' : '2';
  out.OpenTag("atomArray", {});
  const TEdAtoms& atoms = mol.Atoms();
  for (int i = 0; i < atoms.Count(); ++i) {
    const TEdAtom& atom = *atoms.At(i);
    out.OpenTag("atom", fmt::format("id=\"a{}\"", i + 1));
    out.WriteElement("string", Builtin("elementType"), ElementType(atom));
    out.WriteElement("float", Builtin(fmt::format("x{}", dimension)), CmlFloat(atom.X / scale));
    out.WriteElement("float", Builtin(fmt::format("y{}", dimension)), CmlFloat(-atom.Y / scale));
    if (threeD) out.WriteElement("float", Builtin("z3"), CmlFloat(atom.Z / scale));
    if (atom.LabelText.empty()) {
      if (atom.Charge != 0) out.WriteElement("integer", Builtin("formalCharge"), fmt::format("{}", atom.Charge));
      if (atom.MassNumber != kNaturalMass)
        out.WriteElement("integer", Builtin("isotope"), fmt::format("{}", atom.MassNumber));
    }
    out.CloseTag();
  }
  out.CloseTag();
}

void WriteBonds(TCMLWriteHelper& out, const TEdMol& mol) {
  out.OpenTag("bondArray", {});
  const TEdAtoms& atoms = mol.Atoms();
  const TEdBonds& bonds = mol.Bonds();
  for (int j = 0; j < bonds.Count(); ++j) {
    const TEdBond& bond = *bonds.At(j);
    out.OpenTag("bond", fmt::format("id=\"b{}\"", j + 1));
    const std::string first = fmt::format("a{}", atoms.IndexOf(bond.Atom1) + 1);
    const std::string second = fmt::format("a{}", atoms.IndexOf(bond.Atom2) + 1);
    out.WriteElement("string", Builtin("atomRef"), first);
    out.WriteElement("string", Builtin("atomRef"), second);
    const std::uint8_t kind = CmlKind(bond);
    out.WriteElement("string", Builtin("order"), CmlBondOrder(kind));
    // The mark goes in the bond's stereo element, which CML readers turn into the centre's configuration.
    if (const std::string stereo = CmlBondStereo(kind); !stereo.empty())
      out.WriteLine(fmt::format("<bondStereo>{}</bondStereo>", stereo));
    if (const std::string type = CmlBondType(kind); !type.empty()) out.WriteElement("string", Titled("bondtype"), type);
    out.CloseTag();
  }
  out.CloseTag();
}

}  // namespace

bool PictureHasBranchCarbons(const TPicture& picture) {
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i) {
    const auto* mol = dynamic_cast<const TEdMol*>(picture.Objects().At(i));
    if (!mol) continue;
    for (std::int32_t a = 0; a < mol->Atoms().Count(); ++a) {
      const TEdAtom& atom = *mol->Atoms().At(a);
      if (!atom.LabelText.empty() && (IsCarbon(atom) || GroupHoldsCarbon(atom))) return true;
    }
  }
  return false;
}

std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string CmlFloat(double value) {
  std::string text = fmt::format("{:.4f}", value);
  if (text == "-0.0000") text.erase(0, 1);
  return text;
}

std::string CmlBondOrder(std::uint8_t kind) {
  switch (kind) {
    case kCmlKindDouble:
      return "2";
    case kCmlKindTriple:
      return "3";
    default:
      return "1";
  }
}

std::string CmlBondStereo(std::uint8_t kind) {
  switch (kind) {
    case kCmlKindWedge:
      return "W";
    case kCmlKindHash:
      return "H";
    default:
      return {};
  }
}

std::string CmlBondType(std::uint8_t kind) {
  switch (kind) {
    case kCmlKindNull:
      return "null";
    case kCmlKindCoordinating:
      return "coordinating";
    case kCmlKindUndefined:
      return "undefined";
    case kCmlKindAromatic:
      return "aroma";
    default:
      break;
  }
  if (kind < kCmlKindCoordinating) return {};
  return fmt::format("?{}", kind);
}

TCMLWriteHelper::TCMLWriteHelper(TBaseStream& stream) : stream_(stream) {}

void TCMLWriteHelper::OpenTag(std::string_view name, std::string_view attributes) {
  WriteLine(attributes.empty() ? fmt::format("<{}>", name) : fmt::format("<{} {}>", name, attributes));
  tags_.emplace_back(name);
  indent_ += kIndentStep;
}

void TCMLWriteHelper::CloseTag() {
  if (tags_.empty()) return;
  indent_.erase(0, kIndentStep.size());
  WriteLine(fmt::format("</{}>", tags_.back()));
  tags_.pop_back();
}

void TCMLWriteHelper::WriteElement(std::string_view name, std::string_view attributes, std::string_view value) {
  WriteLine(fmt::format("<{0} {1}>{2}</{0}>", name, attributes, EscapeXmlText(value)));
}

void TCMLWriteHelper::WriteLine(std::string_view text) { stream_.WriteLn(indent_ + std::string(text)); }

bool TCMLWriteHelper::WriteMolecule(TPicture& picture, TBaseStream& stream) {
  TPicture scratch(nullptr, kScratchResolution);
  std::unique_ptr<TEdMol> gathered;
  try {
    gathered = TEdMol::CreateFromPicture(picture, &scratch);
  } catch (const EFail&) {
    return false;
  }
  if (!gathered) return false;
  TEdMol& mol = *gathered.release()->InsertIntoPicture(scratch, -1);
  RemoveBendPoints(mol);
  const double scale = CoordinateScale();
  const bool threeD = IsThreeDimensional(mol);
  stream.WriteLn(kXmlDeclaration);
  stream.WriteLn(kDocType);
  TCMLWriteHelper out(stream);
  out.OpenTag("molecule", fmt::format("convention=\"{}\"", kCmlConvention));
  out.WriteElement("string", "title=\"GenerationSoftware\"", kCmlConvention);
  out.WriteElement("string", Titled("date"), TodayText());
  WriteAtoms(out, mol, scale, threeD);
  WriteBonds(out, mol);
  out.CloseTag();
  return stream.IsOK();
}

}  // namespace ventrolo
