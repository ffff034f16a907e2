#include "bridge_fixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>

#include "base/mem_stream.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molfile_bridge.h"
#include "edmol/bridge/molfile_reader.h"

namespace ventrolo::test {

TImported ImportMolfileText(const std::string& text, bool interactive) {
  RegisterElementsAndDrawingKinds();
  TImported result;
  result.picture = std::make_unique<TPicture>(nullptr, 300);
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  std::unique_ptr<TMolFile> molfile = TMolFile::Read(*file, false, nullptr);
  std::unique_ptr<TEdMol> mol = ReadEdMolFromMolFile(*molfile, *result.picture, interactive);
  if (!mol) return result;
  result.mol = mol->InsertIntoPicture(*result.picture, -1);
  mol.release();
  ResizeOnImport(*result.picture, true, interactive);
  return result;
}

std::string WriteMolfileText(const TEdMol& mol, TPicture& picture, bool v3000) {
  std::unique_ptr<TMolFile> molfile = BuildMolfileFromEdMol(mol, picture, {.renumber = true, .v3000 = v3000});
  if (!molfile) return {};
  std::string text;
  struct TStringDevice : TTextFile::Device {
    explicit TStringDevice(std::string& target) : out(target) {}
    bool Read(char*, std::size_t, std::size_t& got) override {
      got = 0;
      return true;
    }
    bool Write(const char* data, std::size_t count) override {
      out.append(data, count);
      return true;
    }
    std::string& out;
  };
  TTextFile file(std::make_unique<TStringDevice>(text));
  molfile->Write(file, false);
  file.Flush();
  return text;
}

std::string WritePictureMolfileText(TPicture& picture, bool v3000) {
  TMemStream stream;
  if (!WritePictureMolfile(picture, stream, {.renumber = true, .v3000 = v3000})) return {};
  const auto bytes = stream.GetMemory();
  return std::string(bytes.begin(), bytes.end());
}

std::string MolfileText(const std::vector<TAtomSpec>& atoms, const std::vector<TBondSpec>& bonds,
                        const std::vector<std::string>& properties) {
  std::string text = "\n  test\n\n";
  text += fmt::format("{:3}{:3}  0  0  0  0  0  0  0  0999 V2000\n", atoms.size(), bonds.size());
  for (const TAtomSpec& atom : atoms)
    text += fmt::format("{:10.4f}{:10.4f}{:10.4f} {:<3} 0  0  0  0  0  0  0  0  0  0  0  0\n", atom.x, atom.y, 0.0,
                        atom.symbol);
  for (const TBondSpec& bond : bonds)
    text += fmt::format("{:3}{:3}{:3}{:3}  0{:3}  0\n", bond.first, bond.second, bond.type, bond.stereo, bond.topology);
  for (const std::string& line : properties) text += line + "\n";
  return text + "M  END\n";
}

std::string LinesStartingWith(const std::string& text, std::string_view prefix) {
  std::istringstream in(text);
  std::string line;
  std::string result;
  while (std::getline(in, line)) {
    if (!line.starts_with(prefix)) continue;
    if (!result.empty()) result += '\n';
    result += line;
  }
  return result;
}

}  // namespace ventrolo::test
