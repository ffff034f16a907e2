#include "edmol/bridge/molfile_bridge.h"

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/convert/ed_molecule.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/properties_block.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"
#include "document/pages/picture.h"
#include "edmol/bridge/molfile_reader.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/monomer.h"

namespace ventrolo {

namespace {

constexpr std::string_view kNotListSymbol = "NL";

}  // namespace

std::unique_ptr<TEdMol> ReadEdMolMolfileStream(TBaseStream& stream, TPicture& picture, bool interactive) {
  std::unique_ptr<TTextFile> file = TTextFile::OnStream(stream);
  if (file->IOResult() != TextIOResult::Ok) return nullptr;
  std::unique_ptr<TMolFile> molfile;
  try {
    molfile = TMolFile::Read(*file, false, nullptr);
  } catch (const EFail&) {
    return nullptr;
  }
  if (!molfile || file->IOResult() == TextIOResult::ReadError) return nullptr;
  return ReadEdMolFromMolFile(*molfile, picture, interactive);
}

std::unique_ptr<TEdMol> GatherPictureMolecules(TPicture& picture) {
  if (picture.Objects().FirstThat(
          [](const TGraphObject* object) { return dynamic_cast<const TEdMol*>(object) != nullptr; }) == nullptr)
    return nullptr;
  std::unique_ptr<TEdMol> gathered;
  try {
    gathered = TEdMol::CreateFromPicture(picture, &picture);
  } catch (const EFail&) {
    return nullptr;
  }
  // The gathered atoms stand in the order of the picture's molecules; the repeating units come along, as
  // monomers of their own that go when the gathered molecule does.
  std::vector<TAtomCopy> copies;
  for (const TGraphObject* object : picture.Objects()) {
    const auto* mol = dynamic_cast<const TEdMol*>(object);
    if (mol == nullptr) continue;
    for (const TEdAtom* atom : mol->Atoms()) {
      if (static_cast<std::int32_t>(copies.size()) >= gathered->Atoms().Count()) break;
      copies.push_back({atom, gathered->Atoms().At(static_cast<std::int32_t>(copies.size()))});
    }
  }
  CopyMonomersOfAtoms(copies, picture);
  return gathered;
}

bool WritePictureMolfile(TPicture& picture, TBaseStream& stream, TMolfileBuildOptions options) {
  // The scratch copy carries the brackets of the polymer units along with the molecules.
  TPicture scratch(nullptr, picture.Resolution());
  scratch.AddPicture(picture);
  std::unique_ptr<TEdMol> gathered = GatherPictureMolecules(scratch);
  if (!gathered) return false;
  std::unique_ptr<TMolFile> molfile;
  try {
    molfile = BuildMolfileFromEdMol(*gathered, scratch, options);
  } catch (const EFail&) {
    return false;
  }
  if (!molfile) return false;
  std::unique_ptr<TTextFile> file = TTextFile::OnStream(stream);
  try {
    molfile->Write(*file, false);
  } catch (const EFail&) {
    return false;
  }
  return file->Flush() && file->IOResult() == TextIOResult::Ok;
}

std::unique_ptr<TSDFMolecule> EdMoleculeToSDFMolecule(const TEdMolecule& molecule) {
  std::unique_ptr<TSDFMolecule> result;
  try {
    result = TSDFMolecule::CreateCopy(molecule);
  } catch (const EFail&) {
    return nullptr;
  }
  for (const TLabelItem& item : molecule.Labels) result->SetAlias(item.Number + 1, item.Text);
  for (const TQueryStr& query : molecule.QueryStrings) {
    const bool negated = molecule.GetAtomSymbol(query.AtomIndex + 1) == kNotListSymbol;
    result->SetAlias(query.AtomIndex + 1, AtomListText(query.List, negated));
  }
  return result;
}

std::unique_ptr<TEdMolecule> SDFMoleculeToEdMolecule(const TSDFMolecule& molecule) {
  std::unique_ptr<TEdMolecule> result = TEdMolecule::CreateFromMolecule(molecule);
  if (const TCTab* table = molecule.Table()) {
    result->SetCoordCount(result->Count());
    table->CopyCoordsTo(result.get());
  }
  int index = 0;
  const TMolProperty* property = nullptr;
  while (molecule.NextProperty(index, property)) {
    if (property->Key() != property_key::kAlias) continue;
    std::int32_t atom = 0;
    std::string text;
    property->GetAlias(atom, text);
    text = TrimStr(text);
    // The name of an element atom came along with the atom itself.
    const TCTab* table = molecule.Table();
    if (table && atom >= 1 && atom <= static_cast<std::int32_t>(table->Atoms.size()) &&
        AliasIsAtomName(table->Atoms[static_cast<std::size_t>(atom - 1)].Symbol))
      continue;
    if (!text.empty() && atom >= 1 && atom <= result->Count()) result->SetAtomLabelItem(atom - 1, text, 0, false);
  }
  return result;
}

}  // namespace ventrolo
