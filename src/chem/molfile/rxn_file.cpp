#include "chem/molfile/rxn_file.h"

#include <fmt/format.h>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"
#include "chem/molfile/v3000_line.h"

namespace ventrolo {

namespace {

constexpr std::string_view kRxnMark = "$RXN";
constexpr std::string_view kRxnV3000 = " V3000";
constexpr std::string_view kMolMark = "$MOL";
constexpr std::size_t kProgramWidth = 14;
constexpr std::size_t kRegistryWidth = 8;

std::string ReadHeaderLine(TTextFile& file, TCTFLineReader& reader) {
  std::string line;
  if (!reader.ReadCTFLine(file, line)) throw EFail("The header of a reaction file is incomplete");
  return line;
}

/// Skips a block up to its own END line; blocks inside it are skipped whole.
void SkipV3000Block(TTextFile& file, TCTFLineReader& reader) {
  TV3000Line line;
  std::string name;
  int depth = 1;
  while (depth > 0 && ReadV3000LineFrom(file, reader, line)) {
    if (line.IsBegin(name)) ++depth;
    if (line.IsEnd()) --depth;
  }
}

}  // namespace

TRXNFile::TRXNFile() = default;
TRXNFile::~TRXNFile() = default;

void TRXNFile::AddReactant(const TMolFile* molfile) {
  if (molfile) Reactants.push_back(std::make_unique<TMolFile>(*molfile));
}

void TRXNFile::AddProduct(const TMolFile* molfile) {
  if (molfile) Products.push_back(std::make_unique<TMolFile>(*molfile));
}

void TRXNFile::AddAgent(const TMolFile* molfile) {
  if (molfile) Agents.push_back(std::make_unique<TMolFile>(*molfile));
}

std::unique_ptr<TRXNFile> TRXNFile::Read(TTextFile& file, TCTFLineReader* reader) {
  TCTFLineReader ownReader;
  TCTFLineReader& lines = reader ? *reader : ownReader;
  auto reaction = std::make_unique<TRXNFile>();
  const std::string first = ReadHeaderLine(file, lines);
  if (!first.starts_with(kRxnMark)) throw EFail("A reaction file starts with $RXN");
  reaction->V3000 = Columns(first, 5, 10) == kRxnV3000;
  ReadHeaderLine(file, lines);
  const std::string program = ReadHeaderLine(file, lines);
  reaction->Program = Columns(program, 1, 14);
  reaction->Month = Columns(program, 15, 16);
  reaction->Day = Columns(program, 17, 18);
  reaction->Year = Columns(program, 19, 20);
  reaction->Hour = Columns(program, 21, 22);
  reaction->Minute = Columns(program, 23, 24);
  std::int32_t registry = 0;
  if (TextToIntHex(Columns(program, 25, 32), registry)) reaction->RegistryNumber = registry;
  reaction->Comment = ReadHeaderLine(file, lines);
  if (reaction->V3000) {
    reaction->ReadV3000Body(file, lines);
  } else {
    reaction->ReadV2000Molecules(file, lines);
  }
  return reaction;
}

void TRXNFile::ReadV2000Molecules(TTextFile& file, TCTFLineReader& reader) {
  const std::string counts = ReadHeaderLine(file, reader);
  std::uint16_t reactants = 0;
  std::uint16_t products = 0;
  std::uint16_t agents = 0;
  if (!TextToWord(Columns(counts, 1, 3), reactants) || !TextToWord(Columns(counts, 4, 6), products)) {
    throw EFail("The counts line of a reaction file is unreadable");
  }
  // The agent count is a later addition to the line: a blank field means none.
  if (const std::string_view field = Columns(counts, 7, 9); !IsBlankStr(field) && !TextToWord(field, agents)) {
    throw EFail("The agent count of a reaction file is unreadable");
  }
  const int total = reactants + products + agents;
  for (int k = 0; k < total; ++k) {
    std::string line;
    if (!reader.ReadCTFLine(file, line) || !line.starts_with(kMolMark)) {
      throw EFail("Molecule {} of a reaction file does not start with $MOL", k + 1);
    }
    auto& molecules = k < reactants ? Reactants : k < reactants + products ? Products : Agents;
    try {
      molecules.push_back(TMolFile::Read(file, false, &reader));
    } catch (const EFail& failure) {
      throw EFail("Molecule {} of a reaction file cannot be read: {}", k + 1, failure.Message());
    }
  }
}

void TRXNFile::ReadV3000Body(TTextFile& file, TCTFLineReader& reader) {
  TV3000Line line;
  std::string word;
  std::int32_t reactants = 0;
  std::int32_t products = 0;
  std::int32_t agents = 0;
  if (!ReadV3000LineFrom(file, reader, line) || !line.ScanWord(word, true) || word != "COUNTS" ||
      !line.ScanWord(word) || !TextToInt(word, reactants) || !line.ScanWord(word) || !TextToInt(word, products)) {
    throw EFail("The V3000 reaction has no COUNTS line");
  }
  // The agent count is a later addition to the line; a file that leaves it out may still hold an AGENT block.
  const bool agentsCounted = line.ScanWord(word);
  if (agentsCounted && !TextToInt(word, agents)) throw EFail("The V3000 reaction's agent count is unreadable");
  std::string name;
  while (ReadV3000LineFrom(file, reader, line)) {
    if (!line.IsBegin(name)) {
      if (line.IsEnd() || line.Text().starts_with("M  END")) break;
      continue;
    }
    const std::string block = UpStr(name);
    auto* molecules = block == "REACTANT"  ? &Reactants
                      : block == "PRODUCT" ? &Products
                      : block == "AGENT"   ? &Agents
                                           : nullptr;
    if (!molecules) {
      SkipV3000Block(file, reader);
      continue;
    }
    while (ReadV3000LineFrom(file, reader, line) && !line.IsEnd()) {
      reader.UnreadCTFLine();
      try {
        molecules->push_back(TMolFile::Read(file, true, &reader));
      } catch (const EFail& failure) {
        throw EFail("A molecule of a V3000 reaction cannot be read: {}", failure.Message());
      }
    }
  }
  if (static_cast<std::int32_t>(Reactants.size()) != reactants ||
      static_cast<std::int32_t>(Products.size()) != products ||
      (agentsCounted && static_cast<std::int32_t>(Agents.size()) != agents)) {
    throw EFail("The V3000 reaction announces {} reactants, {} products and {} agents but holds {}, {} and {}",
                reactants, products, agents, Reactants.size(), Products.size(), Agents.size());
  }
}

std::string TRXNFile::ProgramLine() {
  if (Day.empty() || Hour.empty()) StampHeaderNow(*this);
  std::string line;
  AppendTextField(line, Program, kProgramWidth);
  for (const std::string* field : {&Month, &Day, &Year, &Hour, &Minute}) AppendTextField(line, *field, 2);
  AppendIntField(line, RegistryNumber, kRegistryWidth);
  return line;
}

void TRXNFile::Write(TTextFile& file) {
  const std::vector<std::unique_ptr<TMolFile>>* lists[] = {&Reactants, &Products, &Agents};
  if (V3000) {
    for (const auto* list : lists) {
      for (const auto& molfile : *list) {
        if (!molfile->IsV3000()) throw EFail("A V3000 reaction file needs V3000 tables for all its molecules");
      }
    }
  }
  WriteCTFLine(file, V3000 ? std::string(kRxnMark) + std::string(kRxnV3000) : std::string(kRxnMark));
  WriteCTFLine(file, {});
  WriteCTFLine(file, ProgramLine());
  WriteCTFLine(file, Comment);
  if (V3000) return WriteV3000Body(file);
  std::string counts;
  AppendIntField(counts, static_cast<std::int64_t>(Reactants.size()), 3);
  AppendIntField(counts, static_cast<std::int64_t>(Products.size()), 3);
  if (!Agents.empty()) AppendIntField(counts, static_cast<std::int64_t>(Agents.size()), 3);
  WriteCTFLine(file, counts);
  for (const auto* list : lists) {
    for (const auto& molfile : *list) {
      WriteCTFLine(file, kMolMark);
      molfile->Write(file, false);
    }
  }
}

void TRXNFile::WriteV3000Body(TTextFile& file) const {
  WriteV3000Line(file, Agents.empty()
                           ? fmt::format("COUNTS {} {}", Reactants.size(), Products.size())
                           : fmt::format("COUNTS {} {} {}", Reactants.size(), Products.size(), Agents.size()));
  for (const auto& [list, name] :
       {std::pair{&Reactants, "REACTANT"}, std::pair{&Products, "PRODUCT"}, std::pair{&Agents, "AGENT"}}) {
    if (list == &Agents && Agents.empty()) continue;
    WriteV3000Line(file, fmt::format("BEGIN {}", name));
    for (const auto& molfile : *list) molfile->Write(file, true);
    WriteV3000Line(file, fmt::format("END {}", name));
  }
  WriteCTFLine(file, "M  END");
}

}  // namespace ventrolo
