#include "chem/molfile/sd_file_reader.h"

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

bool TSDFileReader::NextRecordText(std::string_view& text) {
  std::size_t markAt = 0;
  while (file_.ReadThroughMarkLine(kSDEndMark, text, markAt)) {
    // An end mark alone closes an empty record, which is passed over.
    if (!IsBlankStr(text.substr(0, markAt))) return true;
  }
  return false;
}

TSDFileReader::Result TSDFileReader::Next(std::unique_ptr<TSDFRecord>& record, std::string& error, bool skipStructure) {
  record.reset();
  error.clear();
  std::string_view text;
  if (!NextRecordText(text)) {
    if (file_.IOResult() != TextIOResult::Ok && !readErrorTold_) {
      readErrorTold_ = true;
      error = "The file cannot be read to its end";
      if (!file_.ReadFailureText().empty()) error += ": " + file_.ReadFailureText();
      ++recordNumber_;
      return Result::Bad;
    }
    return Result::End;
  }
  ++recordNumber_;
  try {
    std::unique_ptr<TTextFile> lines = TTextFile::OnView(text);
    record = TSDFRecord::Read(*lines, skipStructure);
    return Result::Record;
  } catch (const EQORException& failure) {
    error = failure.Message();
    return Result::Bad;
  }
}

}  // namespace ventrolo
