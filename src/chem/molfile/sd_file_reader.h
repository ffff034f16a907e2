// Reads an SD file record after record, each from its own lines up to and including its "$$$$" line. So
// a record that cannot be read costs only itself, the next one is read from its first line, and the end
// of the file is told apart from a bad record. Memory holds one record at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ventrolo {

class TSDFRecord;
class TTextFile;

class TSDFileReader {
 public:
  enum class Result : std::uint8_t {
    Record,  ///< a record was read
    Bad,     ///< the record's lines do not make a record; the error tells why
    End,     ///< no record is left
  };

  explicit TSDFileReader(TTextFile& file) : file_(file) {}

  /// The next record; with skipStructure only its data items are read.
  Result Next(std::unique_ptr<TSDFRecord>& record, std::string& error, bool skipStructure = false);
  /// The lines of the next record (its "$$$$" line included), as they stand in the file; false when none
  /// is left. The text holds until the next call.
  bool NextRecordText(std::string_view& text);
  /// Records met so far, bad ones included.
  int RecordNumber() const { return recordNumber_; }

 private:
  TTextFile& file_;
  int recordNumber_ = 0;
  bool readErrorTold_ = false;
};

}  // namespace ventrolo
