#include "record_lines.h"

#include <cstdio>

#include "base/exceptions.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "commands.h"
#include "document/pages/graph_document.h"
#include "json_line.h"

namespace ventrolo::probe {

namespace {

/// Every page of a document or drawing as a record of the molfile of its structures.
int ForEachPageRecord(const std::filesystem::path& input, const RecordAction& action) {
  std::string why;
  std::unique_ptr<TGraphDocument> document = ReadDrawingDocument(input, why);
  if (!document) return Fail(why);
  for (int page = 0; page < document->PageCount(); ++page) {
    std::unique_ptr<TMolFile> molfile;
    why.clear();
    try {
      molfile = PageMolfile(*document->GetPagePicture(page), why);
    } catch (const EQORException& failure) {
      why = failure.Message();
    }
    action(molfile ? std::make_unique<TSDFRecord>(molfile.get()) : nullptr, page + 1, why);
  }
  return 0;
}

}  // namespace

int ForEachRecord(const std::filesystem::path& input, const RecordAction& action) {
  RegisterDocumentFilters();
  if (ReadsAsDrawing(input)) return ForEachPageRecord(input, action);
  std::unique_ptr<TTextFile> file = TTextFile::OpenRead(input);
  if (file->IOResult() != TextIOResult::Ok) return Fail("The file " + input.string() + " cannot be opened");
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
