#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ventrolo
