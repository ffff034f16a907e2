#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "lmdoc_sample.h"
#include "store/register_store.h"

namespace ventrolo {
namespace {

TEST(FlexibleValue, NamesAreMatchedWithoutRegardToCaseAndOnlyWithThePrefix) {
  EXPECT_EQ(LMDataTypeFromName("LMDT_INTEGER"), LMType::Integer);
  EXPECT_EQ(LMDataTypeFromName("lmdt_Extended"), LMType::Extended);
  EXPECT_EQ(LMDataTypeFromName("Integer"), LMType::Unknown);
  EXPECT_EQ(LMDataTypeFromName(""), LMType::Unknown);
  std::string text = "kept";
  LMDataTypeName(11, text);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(LMDataTypeSize(12), 10);
  EXPECT_EQ(LMDataTypeSize(21), 0);
}

TEST(FlexibleValue, ConvertsAsTheTablesSay) {
  TLMFlexibleValue unknown(LMType::Unknown, true);
  unknown.SetAsInteger(7);
  EXPECT_EQ(unknown.ValueType(), LMType::Integer);
  TLMFlexibleValue text(LMType::Unknown, true);
  text.SetAsString("x");
  EXPECT_EQ(text.ValueType(), LMType::String);

  struct BoolCase {
    std::string_view text;
    bool value;
  };
  for (const BoolCase& c : {BoolCase{"maybe", false}, {"1", true}, {"tRuE", true}, {"0", false}, {"$10", true}}) {
    TLMFlexibleValue flag(LMType::Boolean, true);
    flag.SetAsString(c.text);
    EXPECT_EQ(flag.AsInteger(), c.value ? 1 : 0) << c.text;
  }

  TLMFlexibleValue real(LMType::Double, true);
  real.SetAsDouble(2.5);
  EXPECT_EQ(real.AsInteger(), 3);
  real.SetAsString("1,5");
  EXPECT_EQ(real.AsDouble(), 1.5);
  EXPECT_THROW(real.AsWord(), EValueCastException);
  TLMFlexibleValue bad(LMType::String, true);
  bad.SetAsString("12x");
  try {
    bad.AsInteger();
    ADD_FAILURE();
  } catch (const EValueCastException& error) {
    EXPECT_NE(std::string(error.what()).find("Integer"), std::string::npos);
  }
  TLMFlexibleValue big(LMType::Integer, true);
  big.SetAsInteger(70000);
  EXPECT_EQ(big.AsWord(), 4464);
  TLMFlexibleValue unsignedWord(LMType::DWord, true);
  unsignedWord.SetAsString("4294967295");
  EXPECT_EQ(unsignedWord.AsString(), "-1");
  EXPECT_EQ(unsignedWord.AsDouble(), 4294967295.0);
  TLMFlexibleValue character(LMType::Char, true);
  EXPECT_THROW(character.SetAsString("a"), EValueCastException);
  EXPECT_THROW(character.AsInteger(), EValueCastException);
  TLMFlexibleValue date(LMType::Date, true);
  date.SetAsString("2024-05-17 13:45:00");
  EXPECT_EQ(date.AsString(), "2024-05-17 13:45:00");
  EXPECT_EQ(date.AsInteger(), 45430);
  date.SetAsDouble(6e158);
  EXPECT_EQ(date.AsString(), "6e+158");  // 45429 days and 13:45 hours, rounded
  // A failed writer leaves the value as it was: not assigned.
  TLMFlexibleValue number(LMType::Integer, false);
  EXPECT_THROW(number.SetAsString("twelve"), EValueCastException);
  EXPECT_FALSE(number.IsAssigned());
}

TEST(FlexibleValue, AWordGoesIntoEveryWholeKindAndADateButNoOtherFloatingKind) {
  const struct {
    LMType type;
    double read;  ///< what AsDouble gives back
  } cases[] = {
      {LMType::Unknown, 40000}, {LMType::Boolean, 1},    {LMType::Byte, 64},
      {LMType::Word, 40000},    {LMType::Int16, -25536}, {LMType::Integer, 40000},
      {LMType::DWord, 40000},   {LMType::Date, 40000},   {LMType::String, 40000},
  };
  for (const auto& c : cases) {
    TLMFlexibleValue value(c.type, false);
    value.SetAsWord(40000);
    EXPECT_TRUE(value.IsAssigned()) << static_cast<int>(c.type);
    EXPECT_EQ(value.AsDouble(), c.read) << static_cast<int>(c.type);
  }
  TLMFlexibleValue unknown(LMType::Unknown, false);
  unknown.SetAsWord(7);
  EXPECT_EQ(unknown.ValueType(), LMType::Word);
  for (const LMType type : {LMType::Single, LMType::Double, LMType::Extended, LMType::Char}) {
    TLMFlexibleValue value(type, false);
    EXPECT_THROW(value.SetAsWord(1), EValueCastException) << static_cast<int>(type);
    EXPECT_FALSE(value.IsAssigned()) << static_cast<int>(type);
  }
}

TEST(FlexibleValue, EveryTypeSurvivesItsStreamFormAndAReaderSkipsWhatItDoesNotRead) {
  RegisterStore();
  std::vector<std::unique_ptr<TLMFlexibleValue>> values;
  const auto add = [&](LMType type, std::string_view text) {
    auto value = TLMFlexibleValue::Create(type, 0, true);
    if (type == LMType::Char) {
      value->SetAsChar(text.front());
    } else if (!text.empty()) {
      value->SetAsString(text);
    }
    values.push_back(std::move(value));
  };
  add(LMType::Unknown, "");
  add(LMType::Boolean, "TRUE");
  add(LMType::Byte, "200");
  add(LMType::Char, "q");
  add(LMType::Word, "65000");
  add(LMType::Int16, "-32000");
  add(LMType::Integer, "-2000000000");
  add(LMType::DWord, "4000000000");
  add(LMType::Single, "0.1");
  add(LMType::Double, "0.1");
  add(LMType::Date, "1999-12-31 23:59:59");
  add(LMType::Extended, "3.14159265358979");
  add(LMType::String, std::string(70000, 'z'));
  values.back()->SetAssigned(false);
  auto object = TLMFlexibleValue::Create(LMType::Object, TLMDocAtomNumbers::kClassID, true);
  static_cast<TLMDocAtomNumbers*>(object->AsObject())->SetCount(2);
  values.push_back(std::move(object));

  TMemStream stream;
  for (const auto& value : values) value->Store(stream, true);
  stream.WriteLong(0x5EED);
  stream.SeekTo(0);
  for (const auto& value : values) {
    auto read = TLMFlexibleValue::Load(stream, LMType::Unknown);
    ASSERT_TRUE(stream.IsOK());
    EXPECT_EQ(read->ValueType(), value->ValueType());
    EXPECT_EQ(read->IsAssigned(), value->IsAssigned());
    if (value->ValueType() == LMType::String) {
      EXPECT_EQ(read->AsString().size(), TBaseStream::kMaxStr);
    } else if (value->ValueType() != LMType::Object) {
      EXPECT_EQ(read->Bytes(), value->Bytes()) << LMDataTypeName(static_cast<std::uint8_t>(value->ValueType()));
    } else {
      EXPECT_EQ(read->ObjectClassID(), TLMDocAtomNumbers::kClassID);
    }
  }
  EXPECT_EQ(stream.ReadLong(), 0x5EED);

  // Without its type the value takes the reader's, and the reader still ends behind it.
  TMemStream untyped;
  values[6]->Store(untyped, false);
  untyped.WriteByte(0x77);
  untyped.SeekTo(0);
  auto asWord = TLMFlexibleValue::Load(untyped, LMType::Word);
  EXPECT_EQ(asWord->ValueType(), LMType::Word);
  EXPECT_EQ(untyped.ReadByte(), 0x77);
}

TEST(FlexibleValue, AnObjectOfAnUnknownClassIsDroppedAndTheStreamGoesOn) {
  TMemStream stream;
  stream.BeginWriteEmptyHeader();
  stream.WriteCompactInt(222);
  stream.WriteLong(1234);
  stream.EndWriteValueBlock();
  stream.WriteByte(9);
  stream.SeekTo(0);
  EXPECT_EQ(ReadLMObject(stream, nullptr), nullptr);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.ReadByte(), 9);
}

TEST(FlexibleValue, ADamagedOrTooDeepStreamIsRefused) {
  RegisterStore();
  // A size field that points past the end.
  TMemStream cut;
  cut.WriteByte(1);
  cut.WriteCompactInt(18);
  cut.WriteDWord(5000);
  cut.WriteWord(2);
  cut.SeekTo(0);
  TLMFlexibleValue::Load(cut, LMType::Unknown);
  EXPECT_FALSE(cut.IsOK());
  // Property sets nested deeper than the readers take.
  auto top = NewLMObject<TLMPropertySet>(nullptr);
  TLMPropertySet* set = top.get();
  for (int i = 0; i < kMaxLMObjectDepth + 2; ++i) set = &set->SubSet("n");
  TMemStream deep;
  WriteLMObject(deep, top.get());
  deep.SeekTo(0);
  EXPECT_EQ(ReadLMObject(deep, nullptr), nullptr);
  EXPECT_FALSE(deep.IsOK());
}

}  // namespace
}  // namespace ventrolo
