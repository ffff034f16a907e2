#include "filters/pdf/pdf_processor.h"

#include <fmt/format.h>

#include <array>
#include <ctime>

#include "base/numbers.h"
#include "base/resource_messages.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "filters/pdf/pdf_graph_port.h"
#include "filters/pdf/pdf_mol_data.h"

namespace ventrolo {
namespace {

constexpr std::array<std::string_view, 46> kKeyTexts = {
    "",           "/Type",        "/Catalog",    "/Pages",          "/Page",      "/Count",
    "/Parent",    "/Kids",        "/Resources",  "/Contents",       "/Length",    "/Font",
    "/Name",      "/MediaBox",    "/Size",       "/Root",           "/Info",      "/Subtype",
    "/TrueType",  "/Type1",       "/BaseFont",   "/FontDescriptor", "/Ascent",    "/CapHeight",
    "/Descent",   "/Flags",       "/FontBBox",   "/FontName",       "/FirstChar", "/LastChar",
    "/Widths",    "/Prev",        "/QORMolInfo", "/QORData",        "/Pattern",   "/PatternType",
    "/PaintType", "/TilingType",  "/BBox",       "/XStep",          "/YStep",     "/FontFile2",
    "/Encoding",  "/Differences", "/Filter",     "/FlateDecode",
};

constexpr std::string_view kLineEnd = "\r\n";
// "%" and 22 bytes, some above 127, so that transfer programs take the file for binary data.
constexpr std::string_view kBinaryMarker = "%\xE2\xE3\xCF\xD3 Ventrolo export\xB5\xB5";
constexpr std::size_t kRefsPerLine = 8;
constexpr std::size_t kIntsPerLine = 16;
// "/Length" and one blank: the field of the value follows.
constexpr std::int64_t kLengthFieldOffset = 8;
// "/Length", twelve blanks, "/Length1" and one blank.
constexpr std::int64_t kLength1FieldOffset = 20;
constexpr std::int32_t kPageTreeObject = 1;
constexpr TColor kWhitePage = 0xFFFFFF;
constexpr int kMediaBoxDigits = 2;

std::string PDFDateString(std::string_view name) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fmt::format("{} (D:{:04}{:02}{:02}{:02}{:02}{:02})", name, local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

std::string_view PdfKeyText(TPdfKey key) { return key < kKeyTexts.size() ? kKeyTexts[key] : std::string_view{}; }

std::string PDFUnitsString(double value, int digits) {
  std::string text = FloatToTextDigits(digits, value * kPdfUnitScale);
  if (text == "-0") text = "0";
  return text;
}

TPDFProcessor::TPDFProcessor(TBaseStream& stream) : output_(stream), port_(std::make_unique<TPDFGraphPort>(*this)) {}

TPDFProcessor::~TPDFProcessor() = default;

std::string TPDFProcessor::PDFFlippedYString(double value, int digits) const {
  std::string text = FloatToTextDigits(digits, pageHeight_ - value * kPdfUnitScale);
  if (text == "-0") text = "0";
  return text;
}

void TPDFProcessor::WriteText(std::string_view text) { output_.Write(text.data(), text.size()); }

void TPDFProcessor::WriteLine(std::string_view text) {
  WriteText(text);
  WriteText(kLineEnd);
}

void TPDFProcessor::WriteKey(TPdfKey key) {
  if (key == kKeyNone) return;
  WriteText(PdfKeyText(key));
  WriteText(" ");
}

void TPDFProcessor::WriteKeyLine(TPdfKey key) { WriteLine(PdfKeyText(key)); }

void TPDFProcessor::WriteIntEntry(std::int64_t value, TPdfKey key) {
  WriteKey(key);
  WriteLine(fmt::format("{}", value));
}

void TPDFProcessor::WriteIntItem(std::int64_t value, TPdfKey key) {
  WriteKey(key);
  WriteText(fmt::format("{} ", value));
}

void TPDFProcessor::WriteRefLine(std::int32_t object) { WriteLine(fmt::format("{} 0 R", object)); }

void TPDFProcessor::WriteRefItem(std::int32_t object) { WriteText(fmt::format("{} 0 R ", object)); }

void TPDFProcessor::WriteRefArray(std::span<const std::int32_t> objects, TPdfKey key) {
  WriteKey(key);
  WriteText("[");
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if ((i + 1) % kRefsPerLine == 0) {
      WriteRefLine(objects[i]);
    } else {
      WriteRefItem(objects[i]);
    }
  }
  WriteLine("]");
}

void TPDFProcessor::WriteIntArray(std::span<const std::int32_t> values, TPdfKey key) {
  WriteKey(key);
  WriteText("[");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if ((i + 1) % kIntsPerLine == 0) {
      WriteLine(fmt::format("{}", values[i]));
    } else {
      WriteText(fmt::format("{} ", values[i]));
    }
  }
  WriteLine("]");
}

void TPDFProcessor::WriteRectEntry(const TRect& rect, TPdfKey key, int digits) {
  WriteKey(key);
  WriteLine(fmt::format("[{} {} {} {}]", PDFUnitsString(rect.Left, digits), PDFUnitsString(rect.Top, digits),
                        PDFUnitsString(rect.Right, digits), PDFUnitsString(rect.Bottom, digits)));
}

std::int32_t TPDFProcessor::BeginObj(std::int32_t object) {
  if (object == 0) object = NewObjectNumber();
  if (offsets_.size() <= static_cast<std::size_t>(object)) offsets_.resize(static_cast<std::size_t>(object) + 1, 0);
  offsets_[static_cast<std::size_t>(object)] = output_.GetPos();
  WriteLine(fmt::format("{} 0 obj", object));
  return object;
}

std::int32_t TPDFProcessor::BeginDict(TPdfKey type, std::int32_t object) {
  object = BeginObj(object);
  WriteLine("<<");
  if (type != kKeyNone) {
    WriteKey(kKeyType);
    WriteKeyLine(type);
  }
  return object;
}

void TPDFProcessor::EndObj() { WriteLine("endobj"); }

void TPDFProcessor::EndDict() {
  WriteLine(">>");
  EndObj();
}

std::int32_t TPDFProcessor::BeginStream(bool newObject, bool withLength1, bool compressed) {
  std::int32_t object = 0;
  if (newObject) {
    object = BeginObj(0);
    WriteText("<< ");
  }
  if (compressed) {
    WriteKey(kKeyFilter);
    WriteKeyLine(kKeyFlateDecode);
  }
  lengthPos_ = output_.GetPos() + kLengthFieldOffset;
  if (withLength1) {
    length1Pos_ = lengthPos_ + kLength1FieldOffset;
    WriteLine("/Length            /Length1            >>");
  } else {
    length1Pos_ = 0;
    WriteLine("/Length            >>");
  }
  WriteLine("stream");
  dataStart_ = output_.GetPos();
  streamCompressed_ = compressed;
  if (compressed) output_.SetCompress(true);
  rawStart_ = output_.GetPos();
  return object;
}

void TPDFProcessor::EndStream() {
  const bool compressed = output_.Compressing();
  const std::int64_t rawEnd = output_.GetPos();
  output_.SetCompress(false);
  const std::int64_t end = output_.GetPos();
  output_.SeekTo(lengthPos_);
  WriteText(fmt::format("{}", end - dataStart_));
  if (length1Pos_ != 0) {
    output_.SeekTo(length1Pos_);
    WriteText(fmt::format("{}", compressed ? rawEnd - rawStart_ : end - dataStart_));
    length1Pos_ = 0;
  }
  output_.SeekTo(end);
  if (compressed) WriteText(kLineEnd);
  WriteLine("endstream");
  WriteLine("endobj");
}

void TPDFProcessor::WriteBinaryString(std::span<const std::uint8_t> data, TPdfKey key) {
  WriteKey(key);
  WriteText("(");
  std::size_t run = 0;
  auto flush = [&](std::size_t end) {
    if (end > run) output_.Write(data.data() + run, end - run);
  };
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::string_view escape;
    switch (data[i]) {
      case '\\':
        escape = "\\\\";
        break;
      case '(':
        escape = "\\(";
        break;
      case ')':
        escape = "\\)";
        break;
      case '\n':
        escape = "\\n";
        break;
      case '\r':
        escape = "\\r";
        break;
      default:
        continue;
    }
    flush(i);
    WriteText(escape);
    run = i + 1;
  }
  flush(data.size());
  WriteLine(")");
}

void TPDFProcessor::WriteXRef(std::int64_t offset) {
  if (offset == 0) {
    WriteLine("0000000000 65535 f");
  } else {
    WriteLine(fmt::format("{:010} 00000 n", offset));
  }
}

void TPDFProcessor::WritePage(TGraphDocument& document, TDocumentPage& page, std::vector<std::int32_t>& pageNumbers) {
  const TPageStruct& format = page.PageFormat();
  pageHeight_ = format.pageHeight * kPdfUnitScale;
  // The extra page shows behind every page, with its text fields filled in for that page.
  std::unique_ptr<TPicture> background;
  TPicture& extra = document.ExtraPage().Picture();
  if (&extra != &page.Picture() && extra.ObjectCount() > 0) {
    background = extra.CopyWithFields(document.IndexOfPage(&page));
  }
  port_->BeginPage(page.Picture(), background.get());

  const std::int32_t content = BeginStream(true, false, true);
  port_->ResetState();
  port_->WriteLine("1 J");
  if (page.Color != kWhitePage) port_->FillPage(page.Color, format.pageWidth, format.pageHeight);
  if (background) background->Paint(*port_);
  page.Picture().Paint(*port_);
  EndStream();

  const std::int32_t pageObject = BeginDict(kKeyPage, 0);
  pageNumbers.push_back(pageObject);
  WriteKey(kKeyParent);
  WriteRefLine(kPageTreeObject);
  WriteRectEntry({0, 0, format.pageWidth, format.pageHeight}, kKeyMediaBox, kMediaBoxDigits);
  const std::int32_t resources = NewObjectNumber();
  WriteKey(kKeyResources);
  WriteRefLine(resources);
  WriteKey(kKeyContents);
  WriteRefLine(content);
  const std::optional<std::vector<std::uint8_t>> molData = BuildMolData(page.Picture());
  std::int32_t molInfo = 0;
  if (molData) {
    molInfo = NewObjectNumber();
    WriteKey(kKeyMolInfo);
    WriteRefLine(molInfo);
  }
  EndDict();

  port_->WriteFallbackFont();
  BeginDict(kKeyNone, resources);
  WriteLine("/ProcSet [/PDF /Text]");
  port_->WriteResourceEntries();
  EndDict();

  if (molData) {
    BeginDict(kKeyMolInfo, molInfo);
    WriteBinaryString(*molData, kKeyMolData);
    EndDict();
  }
}

void TPDFProcessor::Write(TGraphDocument& document, std::string_view fileName, bool showErrors) {
  WriteLine("%PDF-1.3");
  WriteLine(kBinaryMarker);
  std::vector<std::int32_t> pageNumbers;
  for (std::int32_t i = 0; i < document.PageCount(); ++i) {
    if (TDocumentPage* page = document.GetPage(i)) WritePage(document, *page, pageNumbers);
  }

  BeginDict(kKeyPages, kPageTreeObject);
  WriteIntEntry(static_cast<std::int64_t>(pageNumbers.size()), kKeyCount);
  WriteRefArray(pageNumbers, kKeyKids);
  EndDict();

  const std::int32_t catalog = BeginDict(kKeyCatalog, 0);
  WriteKey(kKeyPages);
  WriteRefLine(kPageTreeObject);
  EndDict();

  const std::int32_t info = BeginDict(kKeyNone, 0);
  WriteLine("/Creator (Ventrolo)");
  WriteLine("/Producer (Ventrolo)");
  WriteLine(PDFDateString("/CreationDate"));
  EndDict();

  const std::int64_t xref = output_.GetPos();
  WriteLine("xref");
  WriteLine(fmt::format("0 {}", offsets_.size()));
  for (const std::int64_t offset : offsets_) WriteXRef(offset);
  WriteLine("trailer");
  WriteLine("<<");
  WriteIntEntry(static_cast<std::int64_t>(offsets_.size()), kKeySize);
  WriteKey(kKeyRoot);
  WriteRefLine(catalog);
  WriteKey(kKeyInfo);
  WriteRefLine(info);
  WriteLine(">>");
  WriteLine("startxref");
  WriteLine(fmt::format("{}", xref));
  WriteLine("%%EOF");
  output_.Flush();
  if (!output_.IsOK() && showErrors) ShowFileWriteError(fileName);
}

bool WritePDFDocument(TBaseStream& stream, TGraphDocument& document, std::string_view fileName, bool showErrors) {
  TPDFProcessor processor(stream);
  processor.Write(document, fileName, showErrors);
  return processor.Output().IsOK() && stream.IsOK();
}

}  // namespace ventrolo
