#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "lmdoc_sample.h"
#include "store/register_store.h"

namespace ventrolo {
namespace {

/// Records the flags of every change notice of an object.
class NoticeLog : public TDataLink {
 public:
  explicit NoticeLog(TBaseDataObject& object) {
    source_.SetDataObject(&object);
    SetLinkSource(*this, &source_);
  }
  ~NoticeLog() override {
    SetLinkSource(*this, nullptr);
    source_.SetDataObject(nullptr);
  }
  void DataChanged(std::uint8_t kind, std::uint32_t flags, TBaseDataObject*) override {
    if (kind == kDataChanged) Flags.push_back(flags);
  }
  std::vector<std::uint32_t> Flags;

 private:
  TBaseDataSource source_;
};

TEST(LMDocTable, ColumnsAreFoundWithoutRegardToCaseAndLinesGetTheirFields) {
  RegisterStore();
  auto table = NewLMObject<TLMDocTable>(nullptr);
  TLMDocTableColumns& columns = table->GetColumns();
  TLMDocTableColumn* first = columns.AddNamed("Shift", LMType::Double, kColumnAssigned, 0);
  table->AddLine();
  table->AddLine();
  table->AddLine();
  NoticeLog log(*table);
  EXPECT_EQ(columns.AddNamed("SHIFT", LMType::Integer, 0, 0), first);
  EXPECT_TRUE(log.Flags.empty());
  TLMDocTableColumn* number = columns.AddNamed("No", LMType::Unknown, kColumnNumbering, 0, 0);
  EXPECT_EQ(log.Flags, std::vector<std::uint32_t>{kColumnInserted});
  EXPECT_EQ(first->GetID(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->LineAt(i)->Field(*number)->AsInteger(), i + 1);
  EXPECT_EQ(table->AddLine()->Field(*number)->AsInteger(), 4);
  EXPECT_TRUE(table->LineAt(0)->Field(*first)->IsAssigned());
  TLMDocTableColumn* loose = columns.AddNamed("Loose", LMType::Integer, 0, 0);
  EXPECT_FALSE(table->LineAt(0)->Field(*loose)->IsAssigned());
  ASSERT_TRUE(columns.Remove(0));
  EXPECT_EQ(table->LineAt(0)->Count(), 2);
  EXPECT_EQ(log.Flags.back(), kColumnDeleted);
}

TEST(LMDocTable, StoredAndLoadedItKeepsTypesAndGoesOnNumbering) {
  RegisterStore();
  auto table = NewLMObject<TLMDocTable>(nullptr);
  table->SetName("Peaks");
  table->GetColumns().AddNamed("No", LMType::Unknown, kColumnNumbering, 0);
  table->GetColumns().AddNamed("Any", LMType::Unknown, 0, 0);
  table->GetColumns().AddNamed("Height", LMType::Single, 0, 0);
  table->AddLine()->FieldAt(1)->SetAsString("text");
  table->AddLine()->FieldAt(1)->SetAsInteger(12);
  table->LineAt(1)->FieldAt(2)->SetAsDouble(0.5);
  TMemStream stream;
  WriteLMObject(stream, table.get());
  stream.SeekTo(0);
  auto loaded = ReadLMObject(stream, nullptr);
  auto* copy = dynamic_cast<TLMDocTable*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(copy->Name(), "Peaks");
  ASSERT_EQ(copy->LineCount(), 2);
  EXPECT_EQ(copy->LineAt(0)->FieldAt(1)->ValueType(), LMType::String);
  EXPECT_EQ(copy->LineAt(1)->FieldAt(1)->ValueType(), LMType::Integer);
  EXPECT_EQ(copy->LineAt(1)->FieldAt(2)->AsSingle(), 0.5f);
  EXPECT_EQ(copy->AddLine()->FieldAt(0)->AsInteger(), 3);
}

TEST(LMDocTable, LinesGoAndTheTableClearsWithItsNotices) {
  RegisterStore();
  auto table = NewLMObject<TLMDocTable>(nullptr);
  NoticeLog log(*table);
  EXPECT_FALSE(table->DeleteLine(nullptr));
  EXPECT_TRUE(log.Flags.empty());
  table->Clear();
  EXPECT_EQ(log.Flags, std::vector<std::uint32_t>{kLineDeleted});
  table->GetColumns().AddNamed("A", LMType::Integer, 0, 0);
  TLMDocTableLine* line = table->AddLine();
  line->FieldAt(0)->SetAsInteger(5);
  EXPECT_EQ(log.Flags.back(), kFieldChanged);
  TLMDocTable other;
  EXPECT_FALSE(table->DeleteLine(other.AddLine()));
  EXPECT_TRUE(table->DeleteLine(line));
  EXPECT_EQ(table->LineCount(), 0);
}

TEST(LMDocTable, AssignCopiesColumnsAndLinesAndRefusesOtherObjects) {
  RegisterStore();
  auto source = NewLMObject<TLMDocParams>(nullptr);
  source->SetValue("a", LMType::Integer, 0)->SetAsInteger(1);
  source->SetValue("b", LMType::String, 0)->SetAsString("x");
  auto copy = NewLMObject<TLMDocParams>(nullptr);
  copy->Assign(*source);
  std::string text;
  copy->GetText(text);
  EXPECT_EQ(text, "(a=1;b=x;)");
  EXPECT_EQ(copy->SetValue("A", LMType::String, 0)->ValueType(), LMType::Integer);
  auto vector = NewLMObject<TLMDocDoubleVector>(nullptr);
  EXPECT_THROW(copy->Assign(*vector), EFail);
  copy->GetText(text);
  EXPECT_EQ(text, "(a=1;b=x;)");
}

}  // namespace
}  // namespace ventrolo
