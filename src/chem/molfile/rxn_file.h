// A reaction file: a header and three lists of molecules, reactants, products and agents (the reagents,
// catalysts and solvents written over the arrow), each a molfile. The V2000 form gives each molecule after
// a "$MOL" line as a whole molfile, agents after the products, their count in columns 7-9 of the counts
// line; the V3000 form ("$RXN V3000") holds the reaction as "M  V30" lines with REACTANT, PRODUCT and
// AGENT blocks of bare V3000 tables.
//
// Header: "$RXN" (or "$RXN V3000"), the reaction name (not kept, written empty), the program line
// (program 1-14, month, day, year, hour, minute 15-24, registry number 25-32) and a comment.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TCTFLineReader;
class TMolFile;
class TTextFile;

inline constexpr std::string_view kRxnProgram = "    Ventrolo  ";

class TRXNFile {
 public:
  TRXNFile();
  TRXNFile(const TRXNFile&) = delete;
  TRXNFile& operator=(const TRXNFile&) = delete;
  ~TRXNFile();

  /// Reads a reaction file; without a reader an own one is used. EFail when it does not fit.
  static std::unique_ptr<TRXNFile> Read(TTextFile& file, TCTFLineReader* reader);
  /// Writes the form that the V3000 flag selects; EFail for V3000 with a molecule whose table is V2000.
  void Write(TTextFile& file);

  /// Append a copy; null is ignored.
  void AddReactant(const TMolFile* molfile);
  void AddProduct(const TMolFile* molfile);
  void AddAgent(const TMolFile* molfile);

  std::vector<std::unique_ptr<TMolFile>> Reactants;
  std::vector<std::unique_ptr<TMolFile>> Products;
  std::vector<std::unique_ptr<TMolFile>> Agents;
  std::string Program = std::string(kRxnProgram);
  std::string Month;
  std::string Day;
  std::string Year;
  std::string Hour;
  std::string Minute;
  std::int32_t RegistryNumber = 0;
  std::string Comment;
  bool V3000 = false;

 private:
  void ReadV2000Molecules(TTextFile& file, TCTFLineReader& reader);
  void ReadV3000Body(TTextFile& file, TCTFLineReader& reader);
  void WriteV3000Body(TTextFile& file) const;
  std::string ProgramLine();
};

}  // namespace ventrolo
