// One molfile: three header lines and a connection table. It is the unit in which structures enter and
// leave the program as molfiles: an SD file record holds one, a reaction file one per molecule. The
// reader tolerates missing or extra lines before the counts line; the table decides on writing whether
// the file is V2000 or V3000.
//
// Header line 2: user initials 1-2, program 3-10, month 11-12, day 13-14, year 15-16, hour 17-18,
// minute 19-20, dimension code 21-22 ("2D" or "3D"), and the rest up to column 74 kept as it stands.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ventrolo {

class TCTab;
class TCTFLineReader;
class TMolecule;
class TTextFile;

/// The program name that the program writes into header line 2.
inline constexpr std::string_view kMolfileProgramName = "Ventrolo";

/// The local date and time of now in the two-digit fields of the header lines (the year as its last two
/// digits), as molfiles and reaction files stamp themselves.
struct THeaderStamp {
  std::string Month;
  std::string Day;
  std::string Year;
  std::string Hour;
  std::string Minute;
};
THeaderStamp HeaderStampNow();
/// Sets the date and time fields of a molfile or reaction file header (Month to Minute) to now.
template <typename Header>
void StampHeaderNow(Header& header) {
  THeaderStamp stamp = HeaderStampNow();
  header.Month = std::move(stamp.Month);
  header.Day = std::move(stamp.Day);
  header.Year = std::move(stamp.Year);
  header.Hour = std::move(stamp.Hour);
  header.Minute = std::move(stamp.Minute);
}

class TMolFile {
 public:
  /// No header lines and an empty table.
  TMolFile();
  TMolFile(const TMolFile& source);
  TMolFile& operator=(const TMolFile&) = delete;
  ~TMolFile();

  /// The table of the molecule and a program line of now; EFail when the table cannot be built.
  static std::unique_ptr<TMolFile> CreateFromMolecule(const TMolecule& molecule);
  /// Reads a molfile; with bareTable no header comes and the table is a bare V3000 body. Without a
  /// reader an own one is used. EFail at the end of the file, without counts line or table.
  static std::unique_ptr<TMolFile> Read(TTextFile& file, bool bareTable, TCTFLineReader* reader);
  void Write(TTextFile& file, bool bareTable);

  const std::string& GetName() const { return Name; }
  void SetName(std::string_view text) { Name = text; }
  const std::string& GetComment() const { return Comment; }
  void SetComment(std::string_view text) { Comment = text; }

  std::string GetProgramLine() const;
  void ParseProgramLine(std::string_view line);
  /// Program name, date and time of now and the dimension code; initials and remainder stay.
  void SetProgramLine();
  void SetDateTime();
  /// "3D" when some atom (V2000 line or V3000 entry) has a z other than 0, else "2D".
  void SetDimension();
  /// Gives the table an empty V3000 part to be filled by the caller, unless it is V3000 already.
  void MakeV3000();
  /// Turns a V2000 table into its V3000 form, with the content of its lines; nothing for a V3000 one.
  void ConvertToV3000();
  bool IsV3000() const;
  /// The table can be written as V2000: at most 999 atom and bond lines.
  bool FitsV2000() const;
  /// Empties every header field.
  void Clear();

  std::string Name;
  std::string UserInitials;
  std::string ProgramName;
  std::string Month;
  std::string Day;
  std::string Year;
  std::string Hour;
  std::string Minute;
  std::string DimensionCode;
  std::string Remainder;
  std::string Comment;
  std::unique_ptr<TCTab> Table;

 private:
  /// For the reader and the builder, which make the table themselves.
  struct TWithoutTable {};
  explicit TMolFile(TWithoutTable);

  /// Finds the counts line, fills the header from the lines before it and gives the counts line and
  /// the lines after it back to the reader.
  void FindCountsLine(TTextFile& file, TCTFLineReader& reader);
};

}  // namespace ventrolo
