// Damaged drawing files of every format that the program reads from elsewhere: a copy cut anywhere, or one
// whose item lengths no longer agree with the items, must give the structures of the whole file or the read
// error; an import that passes with fewer atoms and bonds would let the user save over their work.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "exchange_sample.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/chm/chm_processor.h"
#include "filters/metafile/metafile_filter.h"
#include "filters/report_v1/report_reader.h"
#include "filters/skc/skc_processor.h"
#include "metafile/metafile_sample.h"
#include "report_v1/report_sample.h"
#include "support/drawing_kinds.h"
#include "support/reader_fuzz.h"
#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

/// Atoms and bonds of every structure read, the measure of what an import kept; none for a refusal.
using Kept = std::optional<std::pair<int, int>>;
using Reader = std::function<Kept(std::string_view bytes)>;

constexpr std::size_t kCuts = 400;
constexpr std::size_t kLengthChanges = 100;

Kept Measured(const TPicture* picture) {
  if (!picture) return std::nullopt;
  return StructureSize(*picture);
}

/// The import's result, or none when it refused the file with a failure of the program's own.
Kept Refusing(const std::function<Kept()>& read) {
  try {
    return read();
  } catch (const EQORException&) {
    return std::nullopt;
  }
}

Reader PictureReader(std::unique_ptr<TPicture> (*import)(TBaseStream&, const std::string&, bool)) {
  return [import](std::string_view bytes) {
    return Refusing([&] {
      TMemStream stream(bytes);
      return Measured(import(stream, "damaged", false).get());
    });
  };
}

Kept ReadMetafile(std::string_view bytes) {
  static const std::unique_ptr<TPageStruct> format = TPageStruct::CreateDefault();
  return Refusing([&] {
    return Measured(
        ReadMetafileBytes(*format, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}).get());
  });
}

Kept ReadReport(std::string_view bytes) {
  return Refusing([&]() -> Kept {
    TMemStream stream(bytes);
    TRPTReader reader;
    if (!reader.ReadStream(stream, "damaged.rpt")) return std::nullopt;
    const std::unique_ptr<TGraphDocument> document = reader.ExtractResult();
    if (!document) return std::nullopt;
    std::pair<int, int> size{0, 0};
    for (std::int32_t page = 0; page < document->PageCount(); ++page) {
      if (const TPicture* picture = document->GetPagePicture(page)) {
        const std::pair<int, int> onPage = StructureSize(*picture);
        size.first += onPage.first;
        size.second += onPage.second;
      }
    }
    return size;
  });
}

std::string Stored(const std::function<void(TBaseStream&)>& store) {
  TMemStream stream;
  store(stream);
  EXPECT_TRUE(stream.IsOK());
  return stream.ToString();
}

struct Sample {
  std::string name;
  std::string bytes;
  Reader read;
  /// Our own CDX files, whose property lengths the copies change.
  bool lengthsChecked = false;
};

/// The lone structure and the page of shapes beside one, in each format as our writers make it, and the
/// first report format's full sample.
std::vector<Sample> OwnSamples(const TempFolder& folder) {
  std::vector<Sample> samples;
  const std::pair<std::string, std::unique_ptr<TGraphDocument>> documents[] = {
      {"ethanol", DocumentWith(kEthanolMolfile)}, {"page", SampleDocument()}};
  for (const auto& [stem, document] : documents) {
    TPicture& picture = *document->CurrentPicture();
    samples.push_back({stem + ".cdx", Stored([&](TBaseStream& s) { ExportCDX(s, picture, stem, false); }),
                       PictureReader(ImportCDX), true});
    samples.push_back(
        {stem + ".chm", Stored([&](TBaseStream& s) { ExportCHM(s, picture, stem, false); }), PictureReader(ImportCHM)});
    samples.push_back(
        {stem + ".skc", Stored([&](TBaseStream& s) { ExportSKC(s, picture, stem, false); }), PictureReader(ImportSKC)});
    TWindMetafileFilter metafile;
    const std::filesystem::path path = folder / (stem + ".wmf");
    EXPECT_TRUE(metafile.Export(path, document.get(), {.quiet = true}));
    samples.push_back({stem + ".wmf", ReadFile(path), ReadMetafile});
  }
  samples.push_back({"full.rpt", FullReport(), ReadReport});
  return samples;
}

/// Other programs' drawings, when the machine has them.
std::vector<Sample> ForeignSamples() {
  std::vector<Sample> samples;
  const char* folder = std::getenv("VENTROLO_CDX_SAMPLES");
  const std::filesystem::path root = folder ? folder : "/work/shared/samples";
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
    if (entry.is_regular_file() && entry.path().extension() == ".cdx")
      samples.push_back({entry.path().filename().string(), ReadFile(entry.path()), PictureReader(ImportCDX)});
  return samples;
}

/// The copies cut at many places and, for our own CDX files, the lengths of properties spread over the file
/// one or two shorter or longer. In other programs' files a changed length can still make the bytes that
/// follow read as other valid items, which no reader can tell from a drawing.
std::vector<std::string> DamagedCopies(const Sample& sample) {
  std::vector<std::string> copies;
  for (const std::size_t length : TruncationLengths(sample.bytes.size(), kCuts))
    copies.push_back(sample.bytes.substr(0, length));
  if (!sample.lengthsChecked) return copies;
  const std::vector<std::size_t> lengths = CdxLengthPositions(sample.bytes);
  for (const std::size_t index : TruncationLengths(lengths.size(), kLengthChanges)) {
    const std::size_t at = lengths[index];
    for (const int change : {-2, -1, 1, 2}) {
      std::string copy = sample.bytes;
      copy[at] = static_cast<char>(static_cast<unsigned char>(copy[at]) + change);
      copies.push_back(std::move(copy));
    }
  }
  return copies;
}

TEST(DamagedImport, GivesTheWholeFilesStructuresOrTheReadError) {
  Sandbox sandbox;
  RegisterDrawingKinds();
  RegisterExchangeKinds();
  const TempFolder folder;
  std::vector<Sample> samples = OwnSamples(folder);
  for (Sample& sample : ForeignSamples()) samples.push_back(std::move(sample));
  for (const Sample& sample : samples) {
    const Kept whole = sample.read(sample.bytes);
    ASSERT_TRUE(whole) << sample.name << " did not read";
    int passed = 0;
    for (const std::string& copy : DamagedCopies(sample)) {
      const Kept kept = sample.read(copy);
      if (!kept) continue;
      ++passed;
      EXPECT_EQ(*kept, *whole) << sample.name << " cut or changed: " << copy.size() << " of " << sample.bytes.size()
                               << " bytes";
    }
    // A copy cut short of its end can only read whole where the cut fell in padding after the drawing.
    EXPECT_LT(passed, static_cast<int>(TruncationLengths(sample.bytes.size(), kCuts).size()) / 2) << sample.name;
  }
}

}  // namespace
}  // namespace ventrolo::test
