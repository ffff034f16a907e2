// The loop of the commands that print one JSON line per record of a molfile or SD file, or per page of a
// document or drawing that convert reads: a record that cannot be read or described gives
// {"record":N,"error":"…"} and the next one follows.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ventrolo {
class TSDFRecord;
}

namespace ventrolo::probe {

/// The line of one record; it may raise EQORException, which becomes the record's error line.
using RecordLine = std::function<std::string(std::unique_ptr<TSDFRecord> record, int number)>;

/// Hands every record that reads to the action, or null and the reader's error for one that does not;
/// 1 when the file cannot be opened, holds no record or no record of it reads.
using RecordAction = std::function<void(std::unique_ptr<TSDFRecord> record, int number, const std::string& error)>;
int ForEachRecord(const std::filesystem::path& input, const RecordAction& action);

/// Prints the line of every record; 1 as for ForEachRecord.
int PrintRecordLines(const std::filesystem::path& input, const RecordLine& lineOf);

/// The pages of documents and drawings as records, where the driver links the document layers.
class DrawingRecords {
 public:
  virtual ~DrawingRecords() = default;
  /// Whether the file is read as a document or drawing and not as a molfile or SD file.
  virtual bool Reads(const std::filesystem::path& input) = 0;
  /// Every page as a record of the molfile of its structures; 1 when the file cannot be read.
  virtual int ForEach(const std::filesystem::path& input, const RecordAction& action) = 0;
};
/// Lets ForEachRecord read documents and drawings through the reader; without one every file reads as a
/// molfile or SD file.
void SetDrawingRecords(std::unique_ptr<DrawingRecords> drawings);

/// Whether the file name ends in one of the suffixes (each with its point).
bool HasSuffix(const std::filesystem::path& path, std::span<const std::string_view> suffixes);
/// Whether the name marks a molfile or SD file, which is never read as a drawing.
bool IsMolfile(const std::filesystem::path& path);
/// Whether ForEachRecord reads the file as every command that prints records has always read it: as a
/// molfile by its name, or anything once documents and drawings can be read.
bool ReadsRecordsOf(const std::filesystem::path& input);

}  // namespace ventrolo::probe
