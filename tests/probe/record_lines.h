// The loop of the commands that print one JSON line per record of a molfile or SD file, or per page of a
// document or drawing that convert reads: a record that cannot be read or described gives
// {"record":N,"error":"…"} and the next one follows.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

}  // namespace ventrolo::probe
