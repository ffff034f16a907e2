#include "record_lines.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/exceptions.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "commands.h"
#include "json_line.h"

namespace ventrolo::probe {

namespace {

constexpr std::string_view kMolfileSuffixes[] = {".mol", ".mdl", ".sdf", ".sd"};

std::unique_ptr<DrawingRecords>& Drawings() {
  static std::unique_ptr<DrawingRecords> drawings;
  return drawings;
}

}  // namespace

void SetDrawingRecords(std::unique_ptr<DrawingRecords> drawings) { Drawings() = std::move(drawings); }

bool HasSuffix(const std::filesystem::path& path, std::span<const std::string_view> suffixes) {
  const std::string extension = path.extension().string();
  return std::find(suffixes.begin(), suffixes.end(), extension) != suffixes.end();
}

bool IsMolfile(const std::filesystem::path& path) { return HasSuffix(path, kMolfileSuffixes); }

bool ReadsRecordsOf(const std::filesystem::path& input) { return Drawings() != nullptr || IsMolfile(input); }

int ForEachRecord(const std::filesystem::path& input, const RecordAction& action) {
  if (DrawingRecords* drawings = Drawings().get(); drawings && drawings->Reads(input)) {
    return drawings->ForEach(input, action);
  }
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(input);
  if (file->IOResult() != TextIOResult::Ok) return Fail(TTextFile::CannotOpenText(input, *file));
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  bool anyRead = false;
  while (true) {
    const TSDFileReader::Result result = reader.Next(record, error);
    if (result == TSDFileReader::Result::End) break;
    anyRead = anyRead || result == TSDFileReader::Result::Record;
    action(result == TSDFileReader::Result::Record ? std::move(record) : nullptr, reader.RecordNumber(), error);
  }
  // An empty or wholly damaged file is a read error, not an answer with nothing in it.
  if (reader.RecordNumber() == 0) return Fail("The file " + input.string() + " holds no molfile");
  if (!anyRead) return Fail("No record of " + input.string() + " can be read");
  return 0;
}

int PrintRecordLines(const std::filesystem::path& input, const RecordLine& lineOf) {
  return ForEachRecord(input, [&](std::unique_ptr<TSDFRecord> record, int number, std::string error) {
    std::string line;
    if (record) {
      try {
        line = lineOf(std::move(record), number);
      } catch (const EQORException& failure) {
        error = failure.Message();
      }
    }
    if (line.empty()) line = JsonLine().Int("record", number).Text("error", error).Finish();
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  });
}

}  // namespace ventrolo::probe
