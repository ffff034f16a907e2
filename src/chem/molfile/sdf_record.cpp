#include "chem/molfile/sdf_record.h"

#include "base/exceptions.h"
#include "base/strings.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/text_file.h"

namespace ventrolo {

namespace {

constexpr char kItemHeaderMark = '>';

std::string NameOfHeader(std::string_view header) {
  const std::size_t open = header.find('<');
  if (open == std::string_view::npos) return {};
  const std::size_t close = header.find('>', open + 1);
  return std::string(
      header.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

}  // namespace

// ---- Data items -----------------------------------------------------------------------------------------

TSDFDataItem::TSDFDataItem(std::string_view name, std::string_view text)
    : header_(">  <" + std::string(name) + ">"), name_(name) {
  SetText(text);
}

TSDFDataItem TSDFDataItem::Read(TTextFile& file, TCTFLineReader& reader) {
  std::string line;
  if (!reader.ReadCTFLine(file, line) || line.empty()) throw EFail("No data item follows");
  if (line.front() != kItemHeaderMark) {
    if (!IsSDEndMark(line)) reader.UnreadCTFLine();
    throw EFail("No data item follows");
  }
  TSDFDataItem item;
  item.header_ = line;
  item.name_ = NameOfHeader(line);
  while (reader.Pending() > 0 || !file.Eof()) {
    if (!reader.ReadCTFLine(file, line) || IsBlankStr(line)) break;
    if (IsSDEndMark(line)) {
      reader.UnreadCTFLine();
      break;
    }
    item.lines_.push_back(line);
  }
  return item;
}

void TSDFDataItem::Write(TTextFile& file) const {
  WriteCTFLine(file, header_);
  for (const std::string& line : lines_) WriteCTFLine(file, line);
  WriteCTFLine(file, {});
}

std::string TSDFDataItem::GetText() const {
  std::string text;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    text += lines_[k];
    if (k + 1 < lines_.size() && lines_[k].size() < kMaxDataLine) text += "; ";
  }
  return text;
}

void TSDFDataItem::SetText(std::string_view text) {
  lines_.clear();
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t stop = std::min(text.find_first_of("\r\n", at), text.size());
    std::string_view piece = text.substr(at, stop - at);
    at = stop + 1;
    // A blank line would end the item when read back and lose what follows.
    if (IsBlankStr(piece)) continue;
    while (piece.size() > kMaxDataLine) {
      lines_.emplace_back(piece.substr(0, kMaxDataLine));
      piece.remove_prefix(kMaxDataLine);
    }
    lines_.emplace_back(piece);
  }
}

// ---- Records --------------------------------------------------------------------------------------------

TSDFRecord::TSDFRecord(const TMolFile* molfile)
    : Molfile(molfile ? std::make_unique<TMolFile>(*molfile) : std::make_unique<TMolFile>()) {}

TSDFRecord::TSDFRecord(TWithoutMolfile) {}

TSDFRecord::TSDFRecord(const TSDFRecord& source) : Items(source.Items) {
  if (!source.Molfile) throw EFail("A record without a molfile cannot be copied");
  Molfile = std::make_unique<TMolFile>(*source.Molfile);
}

TSDFRecord::~TSDFRecord() = default;

std::unique_ptr<TSDFRecord> TSDFRecord::CreateFromMolecule(const TMolecule* molecule) {
  auto record = std::make_unique<TSDFRecord>();
  if (molecule) record->Molfile = TMolFile::CreateFromMolecule(*molecule);
  return record;
}

std::unique_ptr<TSDFRecord> TSDFRecord::Read(TTextFile& file, bool skipStructure) {
  TCTFLineReader reader;
  std::string_view line;
  if (!reader.ReadCTFLine(file, line)) throw EFail("No SD file record is left");
  reader.UnreadCTFLine();
  std::unique_ptr<TSDFRecord> record(new TSDFRecord(TWithoutMolfile{}));
  if (skipStructure) {
    while (reader.ReadCTFLine(file, line)) {
      if (line.starts_with(kItemHeaderMark) || line.starts_with("$$$$")) {
        reader.UnreadCTFLine();
        break;
      }
    }
  } else if (line.empty() || line.front() != kItemHeaderMark) {
    try {
      record->Molfile = TMolFile::Read(file, false, &reader);
    } catch (const EFail& failure) {
      throw EFail("An SD file record cannot be read: {}", failure.Message());
    }
  }
  while (true) {
    bool found = false;
    while (reader.ReadCTFLine(file, line)) {
      if (!IsBlankStr(line)) {
        found = true;
        break;
      }
    }
    if (!found || (reader.Pending() == 0 && file.Eof())) break;
    reader.UnreadCTFLine();
    try {
      record->Items.push_back(TSDFDataItem::Read(file, reader));
    } catch (const EFail&) {
      break;
    }
  }
  return record;
}

void TSDFRecord::Write(TTextFile& file, bool withEndMark) const {
  if (Molfile) Molfile->Write(file, false);
  for (const TSDFDataItem& item : Items) item.Write(file);
  if (withEndMark) WriteCTFLine(file, "$$$$");
}

const TSDFDataItem* TSDFRecord::FindDataItem(std::string_view name, bool caseSensitive) const {
  if (name.empty()) return nullptr;
  for (const TSDFDataItem& item : Items) {
    if (caseSensitive ? item.GetName() == name : SameText(item.GetName(), name)) return &item;
  }
  return nullptr;
}

std::string TSDFRecord::GetData(std::string_view name, bool caseSensitive) const {
  const TSDFDataItem* item = FindDataItem(name, caseSensitive);
  return item ? item->GetText() : std::string();
}

void TSDFRecord::SetData(std::string_view name, std::string_view text) {
  if (name.empty()) return;
  for (TSDFDataItem& item : Items) {
    if (item.GetName() == name) {
      item.SetText(text);
      return;
    }
  }
  Items.emplace_back(name, text);
}

}  // namespace ventrolo
