#include <gtest/gtest.h>

#include <cstring>

#include "base/exceptions.h"
#include "chem/molfile/ctab.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/sd_file_reader.h"
#include "chem/molfile/sdf_record.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

using test::LinesOf;
using test::Written;

const std::string kRecord = std::string(test::kEthoxideMolfile) + ">  <ID>\n42\n\n> <note>\nfirst\nsecond\n\n$$$$\n";

TEST(SDDataItem, TextIsSplitIntoLinesAndJoinedBack) {
  TSDFDataItem item("long", std::string(450, 'x'));
  ASSERT_EQ(item.Lines().size(), 3u);
  EXPECT_EQ(item.Lines()[2].size(), 50u);
  EXPECT_EQ(item.GetText(), std::string(450, 'x'));
  item.SetText("one\r\ntwo");
  EXPECT_EQ(item.Lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(item.GetText(), "one; two");
  // A blank piece would end the item on reading and lose the rest of the record's data.
  item.SetText("one\n   \ntwo");
  EXPECT_EQ(item.Lines(), (std::vector<std::string>{"one", "two"}));
}

TEST(SDRecord, ItemsAreReadUpToTheEndMark) {
  const std::string text = kRecord + kRecord;
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  auto first = TSDFRecord::Read(*file, false);
  ASSERT_TRUE(first->Molfile);
  EXPECT_EQ(first->Molfile->GetName(), "ethoxide");
  ASSERT_EQ(first->Items.size(), 2u);
  EXPECT_EQ(first->GetData("id", false), "42");
  EXPECT_EQ(first->GetData("id", true), "");
  EXPECT_EQ(first->GetData("note", true), "first; second");
  auto second = TSDFRecord::Read(*file, false);
  EXPECT_EQ(second->Molfile->GetName(), "ethoxide");
  EXPECT_THROW(TSDFRecord::Read(*file, false), EFail);
}

TEST(SDRecord, RecordsWithoutStructureOrNames) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(">  <a>\n1\n\n> nameless\n2\n\n$$$$\n");
  auto record = TSDFRecord::Read(*file, false);
  EXPECT_FALSE(record->Molfile);
  ASSERT_EQ(record->Items.size(), 2u);
  EXPECT_EQ(record->Items[1].GetName(), "");
  EXPECT_EQ(record->FindDataItem("", false), nullptr);
  std::unique_ptr<TTextFile> skipped = TTextFile::OnText(kRecord);
  auto items = TSDFRecord::Read(*skipped, true);
  EXPECT_FALSE(items->Molfile);
  EXPECT_EQ(items->Items.size(), 2u);
  EXPECT_THROW(TSDFRecord copy(*items), EFail);
  // A header on the file's last line has no data: it is no item.
  std::unique_ptr<TTextFile> cut = TTextFile::OnText(std::string(test::kEthoxideMolfile) + ">  <ID>\n42\n\n>  <tail>");
  EXPECT_EQ(TSDFRecord::Read(*cut, false)->Items.size(), 1u);
}

TEST(SDRecord, WritingAndSettingData) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(kRecord);
  auto record = TSDFRecord::Read(*file, false);
  record->SetData("ID", "43");
  record->SetData("Id", "other");
  EXPECT_EQ(record->Items.size(), 3u);
  const auto lines = LinesOf(Written([&](TTextFile& out) { record->Write(out, true); }));
  EXPECT_EQ(lines.back(), "$$$$");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ">  <Id>"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "43"), 1);
}

TEST(SDFileReader, ABadRecordCostsOnlyItselfAndTheEndIsTold) {
  const std::string bad = "broken\n\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n    0.0000    0.0000\n$$$$\n";
  std::string crlf = kRecord;
  for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
  const std::string text = "$$$$\n" + kRecord + bad + crlf;
  std::unique_ptr<TTextFile> file = TTextFile::OnText(text);
  TSDFileReader reader(*file);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::Record);
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::Bad);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::Record);
  EXPECT_EQ(record->GetData("ID", true), "42");
  EXPECT_EQ(record->Molfile->Table->Atoms.size(), 3u);
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::End);
  EXPECT_EQ(reader.RecordNumber(), 3);
}

TEST(SDFileReader, RecordsAreCutAtTheirMarksHoweverTheFileIsRead) {
  // Marks after CR LF and lone CR, with trailing blanks, one that is not a mark, blank records passed over,
  // and a last record without its mark.
  const std::vector<std::string> records = {
      "a\n$$$$\n", "b\r\n$$$$ \t\r\n", "c\r$$$$\r", "d\n$$$$x\n $$$$\n$$$\n$$$$", "\ne\n$$$$\n", "f\n",
  };
  const std::string text = "$$$$\n" + records[0] + records[1] + "  \n\n$$$$\n" + records[2] + records[3] + "\n" +
                           records[4] + "\n\t\n$$$$\r\n" + records[5];
  std::vector<std::string> expected = records;
  expected[3] += "\n";
  for (const std::size_t piece : {1, 2, 3, 4, 5, 7, 64 * 1024}) {
    SCOPED_TRACE(piece);
    std::unique_ptr<TTextFile> file = test::InPieces(text, piece);
    TSDFileReader reader(*file);
    std::vector<std::string> read;
    std::string_view record;
    while (reader.NextRecordText(record)) read.emplace_back(record);
    EXPECT_EQ(read, expected);
  }
  // A record longer than the blocks the file is read in.
  const std::string longRecord = "g\n" + std::string(200 * 1024, 'x') + "\n$$$$\n";
  std::unique_ptr<TTextFile> file = test::InPieces(records[0] + longRecord + records[1], 48 * 1024);
  TSDFileReader longReader(*file);
  std::string_view read;
  for (const std::string& want : {records[0], longRecord, records[1]}) {
    EXPECT_TRUE(longReader.NextRecordText(read) && read == want);
  }
  EXPECT_FALSE(longReader.NextRecordText(read));
  std::unique_ptr<TTextFile> whole = TTextFile::OnView(text);
  TSDFileReader reader(*whole);
  std::string_view record;
  for (const std::string& want : expected) EXPECT_TRUE(reader.NextRecordText(record) && record == want);
  EXPECT_FALSE(reader.NextRecordText(record));
}

/// Fails once it has handed out its first `good` bytes.
class TFailingDevice : public TTextFile::Device {
 public:
  TFailingDevice(std::string text, std::size_t good) : text_(std::move(text)), good_(good) {}
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    got = std::min(count, good_ - at_);
    text_.copy(buffer, got, at_);
    at_ += got;
    return got > 0;
  }
  bool Write(const char*, std::size_t) override { return false; }

 private:
  std::string text_;
  std::size_t good_;
  std::size_t at_ = 0;
};

TEST(SDFileReader, AReadErrorKeepsTheWholeLinesBeforeItAndIsTold) {
  const std::string text = kRecord + kRecord;
  // The error strikes inside the note line of the second record.
  const std::size_t good = kRecord.size() + kRecord.find("> <note>");
  TTextFile file(std::make_unique<TFailingDevice>(text, good + 3));
  TSDFileReader reader(file);
  std::string_view lines;
  ASSERT_TRUE(reader.NextRecordText(lines));
  EXPECT_EQ(lines, kRecord);
  ASSERT_TRUE(reader.NextRecordText(lines));
  EXPECT_EQ(lines, kRecord.substr(0, good - kRecord.size()));
  EXPECT_EQ(file.IOResult(), TextIOResult::ReadError);
  EXPECT_FALSE(reader.NextRecordText(lines));
}

/// Bytes without end and without a line end, as a device file gives them.
class TEndlessDevice : public TTextFile::Device {
 public:
  bool Read(char* buffer, std::size_t count, std::size_t& got) override {
    std::memset(buffer, 0, count);
    got = count;
    return true;
  }
  bool Write(const char*, std::size_t) override { return false; }
};

TEST(SDFileReader, AFileWithoutLineEndsIsARefusedReadNotAnEndlessOne) {
  // The record splitter holds the text of a record, the line reader the text of a line: both are capped.
  TTextFile records(std::make_unique<TEndlessDevice>());
  TSDFileReader reader(records);
  std::unique_ptr<TSDFRecord> record;
  std::string error;
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::Bad);
  EXPECT_NE(error.find("a line is longer than 16 MB"), std::string::npos) << error;
  EXPECT_EQ(reader.Next(record, error), TSDFileReader::Result::End);

  TTextFile lines(std::make_unique<TEndlessDevice>());
  std::string line;
  EXPECT_FALSE(lines.ReadLine(line));
  EXPECT_EQ(lines.IOResult(), TextIOResult::ReadError);
  EXPECT_TRUE(line.empty());

  // What is not a regular file is not opened at all.
  for (const char* path : {"/dev/zero", "/tmp", "/no/such/file.sdf"}) {
    const std::unique_ptr<TTextFile> file = TTextFile::OpenRead(path);
    EXPECT_EQ(file->IOResult(), TextIOResult::OpenError) << path;
    EXPECT_NE(TTextFile::CannotOpenText(path, *file).find(": it "), std::string::npos) << path;
  }
}

}  // namespace
}  // namespace ventrolo
