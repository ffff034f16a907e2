#include "molfile_fixture.h"

#include <algorithm>

#include "base/mem_stream.h"
#include "chem/molfile/sdf_molecule.h"
#include "chem/molfile/text_file.h"

namespace ventrolo::test {

namespace {

class TPieceDevice : public TTextFile::Device {
 public:
  TPieceDevice(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    got = std::min({count, piece_, text_.size() - at_});
    text_.copy(buffer, got, at_);
    at_ += got;
    return true;
  }
  bool Write(const char*, std::size_t) override { return false; }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<TTextFile> InPieces(std::string text, std::size_t piece) {
  return std::make_unique<TTextFile>(std::make_unique<TPieceDevice>(std::move(text), piece));
}

const std::string_view kEthoxideMolfile =
    "ethoxide\n"
    "  test    0101241200 2D\n"
    "\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.5981    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n"
    "  2  3  1  0\n"
    "M  ISO  1   1  13\n"
    "M  END\n";

const std::string_view kEthoxideV3000 =
    "ethoxide\n"
    "  test    0101241200 2D\n"
    "\n"
    "  0  0  0  0  0  0  0  0  0  0999 V3000\n"
    "M  V30 BEGIN CTAB\n"
    "M  V30 COUNTS 3 2 0 0 0\n"
    "M  V30 BEGIN ATOM\n"
    "M  V30 3 C 0 0 0 0 MASS=13\n"
    "M  V30 5 C 1.299 0.75 0 0\n"
    "M  V30 9 O 2.5981 0 0 0 CHG=-1\n"
    "M  V30 END ATOM\n"
    "M  V30 BEGIN BOND\n"
    "M  V30 1 1 3 5\n"
    "M  V30 2 1 5 9\n"
    "M  V30 END BOND\n"
    "M  V30 END CTAB\n"
    "M  END\n";

std::string Written(const std::function<void(TTextFile&)>& write) {
  TMemStream stream;
  {
    std::unique_ptr<TTextFile> file = TTextFile::OnStream(stream);
    write(*file);
    file->Flush();
  }
  return stream.ToString();
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  std::string line;
  while (file->ReadLine(line)) lines.push_back(line);
  return lines;
}

std::unique_ptr<TSDFMolecule> MoleculeOf(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  return TSDFMolecule::ReadRecord(*file, false);
}

}  // namespace ventrolo::test
