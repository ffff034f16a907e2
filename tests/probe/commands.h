// The commands of the test driver. Each answers the process's exit code: 0, or 1 after a message on
// standard error. Records that cannot be read are told on standard output and do not stop the command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ventrolo {
class TGraphObject;
}  // namespace ventrolo

namespace ventrolo::probe {

/// One JSON line per record of a molfile or SD file (or per page of any drawing that convert reads): formula, weight,
/// rings and aromatic atoms.
int Describe(const std::filesystem::path& input);

/// One JSON line per record: the bonds that perception flags aromatic, and the bonds and hydrogens that the
/// Kekulé assignment and the aromatic conversion each make of the record's aromatic bonds (or that they failed).
int Aromatic(const std::filesystem::path& input);

struct RewriteOptions {
  bool v3000 = false;   ///< write V3000 tables (a table beyond the V2000 limits always is)
  bool layOut = false;  ///< give every molecule new 2D coordinates through the clean-up library
};
/// Each record (or each molecule of a reaction file) through the molecule object and out again.
int Rewrite(const std::filesystem::path& input, const std::filesystem::path& output, RewriteOptions options);

/// One JSON line per record: whether its molecule, perceived, comes back from the stream form with every
/// stored field as it was, or the first field that differs.
int StreamRoundTrip(const std::filesystem::path& input);

/// One JSON line per record: the stereo descriptors by atom number of the file.
int Stereo(const std::filesystem::path& input);

/// One JSON line per record: the standard InChI and its key.
int Inchi(const std::filesystem::path& input);
/// The structure of an InChI as an SD file.
int InchiStructure(std::string_view inchi, const std::filesystem::path& output);
/// One JSON line per record: logP, polar surface area, solubility, boiling point and the number of
/// tautomeric forms, from the calculation engines.
int Properties(const std::filesystem::path& input);
/// Each record with 3D coordinates from the optimiser, as an SD file.
int Optimize3D(const std::filesystem::path& input, const std::filesystem::path& output);
/// Each input file through a document into the output file of the pair; the kind of file is chosen by the
/// extension. A file that cannot be read or written is told and the next pair follows.
int Convert(std::span<const std::string_view> pairs);

/// Registers the document kinds and the filters of files that convert reads and writes.
void RegisterDocumentFilters();
/// Lets the commands that print records read the pages of documents and drawings (vt2, CDX, reactions and the
/// other drawing formats) besides molfiles and SD files.
void ReadDrawingsAsRecords();

/// The properties panel of a document window, set field by field: the fields before and after as JSON.
int Panel(std::span<const std::string_view> args);

/// The numbers of the records that hold the pattern (the first record of its file), one a line. The pattern is a
/// query molecule, or with plain a molecule, whose own atom and bond rules then decide.
int Match(const std::filesystem::path& pattern, const std::filesystem::path& input, bool plain = false);

/// How a query is written: in the molfile's own query terms, or with every feature in the program's data items.
enum class QueryForm { Molfile, DataItems };
/// The first record of the pattern file read as a search pattern and written out again as one SD record.
int RewriteQuery(const std::filesystem::path& pattern, const std::filesystem::path& output, QueryForm form);

/// A sample spectroscopy document: every value type, tables, the three vector kinds, a matrix (300 x 200
/// unless --matrix CxR), molecules and nested property sets.
int LMDocMake(std::span<const std::string_view> args);
/// The document as one line of canonical JSON; vectors, matrices and molecules as counts and CRC-32s.
int LMDocDump(const std::filesystem::path& file);
/// probe docman open [--exe-filter "NAME|PROGRAM|TEMPLATE|MASK|IMPORTFILTER"] IN [--save OUT]
int DocmanOpen(std::span<const std::string_view> args);
/// The document copied object by object into a new file.
int LMDocCopy(const std::filesystem::path& input, const std::filesystem::path& output);

/// A new container with random writes, frees, commits and reopens; one JSON line of the outcome.
int StoreFill(std::span<const std::string_view> args);
/// One JSON line per record of a container: position, size, flags, owner and the CRC-32 of its data.
int StoreList(const std::filesystem::path& file);
/// Adds a signature entry of the signer to the file, with the checksum of its content.
int StoreSign(const std::filesystem::path& file, std::string_view signer);
/// Whether the file is signed and its last entry matches the content; a mismatch fails.
int StoreVerify(const std::filesystem::path& file);
/// A structured document store of a parameter list and that many parameters, each the child of the last.
int SdocMake(std::int64_t objects, const std::filesystem::path& output);
/// One JSON line per object of a structured document store.
int SdocDump(const std::filesystem::path& file);

/// The ticks of an X axis ruler as a spectrum draws it: "--from A --to B --mode M --width W --font F", the
/// range, the exponent mode (0 automatic, 1 always, 2 never), the plot width in pixels at 300 dpi and the
/// size of the Arial font in points. One JSON line: step, decimals, exponent label and the ticks.
int SpectrumRuler(std::span<const std::string_view> args);
/// spectrum make1d --points N [--curves N] [--parameters] [--turned] OUT: a document with one synthetic 1D
/// spectrum of Lorentzian lines in as many curves, with a parameter block or turned a quarter when asked; an
/// OUT ending in .png is the page drawn at 300 dpi.
int SpectrumMake1D(std::span<const std::string_view> args);
/// spectrum describe FILE: one JSON line for each 1D spectrum object of the document.
int SpectrumDescribe(const std::filesystem::path& file);
/// spectrum render FILE OUT.png [--dpi N]: the document's current page as a PNG.
int SpectrumRender(std::span<const std::string_view> args);

/// spectrum matrix --random COLUMNSxROWS --seed S [--dark X,Y,W,H]: a processed 2D matrix of random cells
/// whose largest cell lies in the dark region (cells X.., Y.., W across, H down) when one is given, stored in
/// each compact form and read back. One JSON line per form with its size in bytes and its largest error; a
/// form beyond its bound fails.
int SpectrumMatrix(std::span<const std::string_view> args);
/// db build SDF OUT: the records of the SD file, with their data items as fields, as a molecule database;
/// one JSON line of the counts (a record that cannot be stored gives its error line first).
int DbBuild(const std::filesystem::path& input, const std::filesystem::path& output);
/// db search FILE QUERY: the numbers of the records that the query text matches, one a line.
int DbSearch(const std::filesystem::path& file, std::string_view query);
/// db replace [--whole-words] [--existing-only] FILE QUERY REPLACEMENT: the numbers of the changed records.
int DbReplace(std::span<const std::string_view> args);
/// db list FILE: one JSON line per record: its ID, atoms, weight and data.
int DbList(const std::filesystem::path& file);
/// db weight FILE LOW HIGH: the numbers of the records in the weight range, through the weight index.
int DbWeight(const std::filesystem::path& file, std::string_view low, std::string_view high);

/// spectrum map --size CxR [--gauss X,Y] [--contours] [--transposed] OUT.png: a Gaussian at cell (X, Y) as a
/// colour map or contours, 4 pixels a cell; prints the pixel size and where the peak lies in the picture.
int SpectrumMap(std::span<const std::string_view> args);

/// spectrum make2d --size CxR [--gauss X,Y] [--peaks N] [--contours] [--transposed] [--calculated] [--slices
/// F2,F1] OUT: a document with a 2D spectrum of Gaussian peaks, the first at cell (X, Y), the others spread over
/// the map with falling heights; a calculated one picks and labels its own peaks, and the strips show the
/// slices through a point when asked.
int SpectrumMake2D(std::span<const std::string_view> args);
/// One JSON line for a 2D spectrum object; nothing for any other object.
void DescribeSpectrum2D(const TGraphObject& object);

/// Registers what the chemistry commands use: the element table, the structure conversions, the stereo tests
/// and the layout and InChI engines.
void RegisterChemistry();
/// The command of the arguments when it needs only the chemistry layers (describe, stereo, inchi and match on
/// files that ReadsRecordsOf reads, rewrite and clean): it answers the exit code. Empty for any other command.
/// The arguments must outlive it.
std::function<int()> ChemistryCommand(std::span<const std::string_view> args);

/// Says what went wrong on standard error and answers 1.
int Fail(std::string_view message);

/// A --seed value: a whole number of 32 bits, the state of the random generators. Anything else is refused
/// with kSeedRefused, never cut to fit.
std::optional<std::uint32_t> ReadSeed(std::string_view text);
inline constexpr std::string_view kSeedRefused = "the seed is a whole number from 0 to 4294967295";

/// Runs the macro with the arguments as its text parameters through the program's macro runner and
/// interpreter; prints {"failed":…,"message":…,"value":…,"int1":…,"int2":…,"text":…}, the texts as the macro
/// gave them (UTF-8). Exit code 1 when the run failed.
int Macro(std::span<const std::string_view> args);

}  // namespace ventrolo::probe
