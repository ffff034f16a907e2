#include "store/moldb/record_data.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "store/framed_record.h"

namespace ventrolo {
namespace {

/// Counts the change notices of a record.
class TWatchedData : public TDBData {
 public:
  void Changed() override { ++changes; }
  int changes = 0;
};

template <typename T>
void RoundTrip(const T& source, T& target) {
  TMemStream stream;
  source.Store(stream);
  stream.SeekTo(0);
  target.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
}

TEST(RecordData, PutRemovesEmptyValuesAndIgnoresEqualOnes) {
  TWatchedData data;
  ASSERT_NE(data.Put(3, "benzene", {}), nullptr);
  data.Modified = false;
  EXPECT_EQ(data.Put(3, "benzene", {}), nullptr);
  EXPECT_FALSE(data.Modified);
  EXPECT_NE(data.Put(3, "Benzene", {}), nullptr);
  EXPECT_EQ(data.Put(3, "", {}), nullptr);
  EXPECT_EQ(data.Count(), 0);
  EXPECT_TRUE(data.Modified);
  EXPECT_EQ(data.Put(4, "", {}), nullptr);
  EXPECT_NE(data.Put(4, "", {.allowEmpty = true}), nullptr);

  data.Put(1, "a", {});
  data.At(0)->Temporary = true;
  TDBData stored;
  RoundTrip(static_cast<const TDBData&>(data), stored);
  EXPECT_EQ(stored.Count(), 1);
  EXPECT_FALSE(stored.Modified);
}

TEST(RecordData, FieldIDsOnlyGrowAndAllFormsRead) {
  TDBDataNames fields;
  EXPECT_EQ(fields.IDOfValue("Name", true), 1);
  EXPECT_EQ(fields.IDOfValue("MW", true), 2);
  EXPECT_EQ(fields.IDOfValue("name", false), 1);
  fields.Put(2, "", {});
  EXPECT_EQ(fields.Count(), 2) << "an empty name never removes a field";
  fields.AtFree(1);
  EXPECT_EQ(fields.NewID(), 3);

  TDBDataName* date = fields.AddField("Date");
  date->HasExtraText = true;
  date->ExtraText = "dd/mm/yyyy";
  date->ExtraKind = 7;
  date->FlagX = true;
  date->Hidden = true;
  TDBDataNames read;
  RoundTrip(static_cast<const TDBDataNames&>(fields), read);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.LastID, 3);
  const TDBDataName* back = read.FieldAt(1);
  EXPECT_TRUE(back->IsSameField(date));
  EXPECT_EQ(back->Number, date->Number);

  // The old forms: plain values numbered in ID order, and fields without the framed piece.
  TDBData plain;
  plain.Put(5, "B", {});
  plain.Put(2, "A", {});
  TMemStream stream;
  plain.Store(stream);
  stream.SeekTo(0);
  read.Load(stream);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.FieldAt(0)->Number, 1);
  EXPECT_EQ(read.FieldAt(1)->Number, 2);
  EXPECT_FALSE(read.NewFormat);
  fields.NewFormat = false;
  RoundTrip(static_cast<const TDBDataNames&>(fields), read);
  EXPECT_EQ(read.Count(), 2);
  EXPECT_TRUE(read.FieldAt(1)->Hidden);
}

TEST(RecordData, AFramedFieldListSkipsWhatItDoesNotKnow) {
  TDBDataNames fields;
  fields.AddField("Name");
  TMemStream stream;
  fields.Store(stream);
  // Grow the framed piece by bytes of a later writer, then put a marker behind it.
  std::vector<std::uint8_t> bytes(stream.GetMemory().begin(), stream.GetMemory().end());
  const std::uint32_t size = bytes[1] | bytes[2] << 8 | bytes[3] << 16 | bytes[4] << 24;
  bytes.insert(bytes.end(), {0xAA, 0xBB, 0xCC});
  const std::uint32_t grown = size + 3;
  for (int i = 0; i < 4; ++i) bytes[1 + i] = static_cast<std::uint8_t>(grown >> (8 * i));
  bytes.push_back(0x5A);
  TMemStream damaged(bytes);
  TDBDataNames read;
  read.Load(damaged);
  ASSERT_TRUE(damaged.IsOK());
  EXPECT_EQ(read.Count(), 1);
  EXPECT_EQ(damaged.ReadByte(), 0x5A);

  // Flag bit 3 is read past and written as 0.
  TMemStream field;
  field.WriteByte(0x08 | 0x02);
  field.WriteSmallInt(4);
  field.WriteStr("x");
  field.WriteSmallInt(9);
  field.SeekTo(0);
  const auto name = TDBDataName::Load(field);
  EXPECT_TRUE(name->Mergeable);
  EXPECT_FALSE(name->FlagA);
  TMemStream written;
  name->Store(written);
  EXPECT_EQ(written.GetMemory()[0], 0x02);
}

TEST(RecordData, MergeMarksTheTargetWhenItOverwrites) {
  TDBDataNames sourceFields, targetFields;
  TDBData source;
  SetFieldValue(source, "Name", "aspirin", &sourceFields);
  SetFieldValue(source, "MW", "180.16", &sourceFields);
  static_cast<TDBDataName*>(sourceFields.ItemByID(2, false))->MergeLocked = true;
  TWatchedData target;
  SetFieldValue(target, "Name", "old", &targetFields);
  target.Modified = false;
  target.changes = 0;

  EXPECT_TRUE(MergeRecord(target, &source, &sourceFields, &targetFields, {}, nullptr));
  EXPECT_EQ(target.ValueByID(1), "old");
  EXPECT_FALSE(target.Modified);
  EXPECT_TRUE(MergeRecord(target, &source, &sourceFields, &targetFields, {.overwrite = true}, nullptr));
  EXPECT_EQ(target.ValueByID(1), "aspirin");
  EXPECT_TRUE(target.Modified);
  EXPECT_GE(target.changes, 1);
  EXPECT_EQ(targetFields.Count(), 1) << "a locked field is not merged";

  target.Put(1, "x", {});
  const std::string names[] = {"name"};
  EXPECT_TRUE(MergeNamed(target, &source, &sourceFields, &targetFields, names, false));
  EXPECT_EQ(target.ValueByID(1), "x");
  EXPECT_TRUE(MergeNamed(target, &source, &sourceFields, &targetFields, names, true));
  EXPECT_EQ(target.ValueByID(1), "aspirin");
  EXPECT_FALSE(MergeRecord(target, nullptr, &sourceFields, &targetFields, {}, nullptr));
}

}  // namespace
}  // namespace ventrolo
