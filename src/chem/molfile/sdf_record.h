// One record of an SD file: a molfile followed by named data items and closed by "$$$$". A data item is
// a header line (">  <name>" as the program writes it), its data lines and an empty line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TCTFLineReader;
class TMolFile;
class TMolecule;
class TTextFile;

/// The longest data line that a text is cut into.
inline constexpr std::size_t kMaxDataLine = 200;

class TSDFDataItem {
 public:
  TSDFDataItem(std::string_view name, std::string_view text);
  /// Reads one item; EFail at the end of the file, on an empty line or on a line that is no item header
  /// (an SD end mark is consumed, any other line given back).
  static TSDFDataItem Read(TTextFile& file, TCTFLineReader& reader);

  void Write(TTextFile& file) const;
  const std::string& GetName() const { return name_; }
  const std::string& Header() const { return header_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  /// The lines joined by "; ", a line of 200 or more characters joined to the next directly.
  std::string GetText() const;
  /// The lines of the text (split at CR and LF, blank pieces dropped), cut to 200 characters.
  void SetText(std::string_view text);

 private:
  TSDFDataItem() = default;

  std::string header_;
  std::string name_;
  std::vector<std::string> lines_;
};

class TSDFRecord {
 public:
  /// A record holding a copy of the molfile, or an empty one.
  explicit TSDFRecord(const TMolFile* molfile = nullptr);
  TSDFRecord(const TSDFRecord& source);
  TSDFRecord& operator=(const TSDFRecord&) = delete;
  ~TSDFRecord();

  static std::unique_ptr<TSDFRecord> CreateFromMolecule(const TMolecule* molecule);
  /// Reads the next record; EFail at the end of the file and for a molfile that cannot be read.
  static std::unique_ptr<TSDFRecord> Read(TTextFile& file, bool skipStructure);

  /// The molfile, the data items and, with the end mark, "$$$$".
  void Write(TTextFile& file, bool withEndMark) const;
  const TSDFDataItem* FindDataItem(std::string_view name, bool caseSensitive) const;
  std::string GetData(std::string_view name, bool caseSensitive) const;
  /// Replaces the lines of the item of that name (case-sensitive) or appends a new item.
  void SetData(std::string_view name, std::string_view text);

  std::unique_ptr<TMolFile> Molfile;
  std::vector<TSDFDataItem> Items;

 private:
  /// For the reader, which makes the molfile itself when the record holds one.
  struct TWithoutMolfile {};
  explicit TSDFRecord(TWithoutMolfile);
};

}  // namespace ventrolo
