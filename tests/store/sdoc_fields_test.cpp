#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "containers/number_vector.h"
#include "store/register_store.h"
#include "store/sdoc_parameters.h"

namespace ventrolo {
namespace {

/// A field object with one 32-bit field.
class TCounter : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass() { return SDocClassOf<TCounter, TSDocFieldObject>("TCounter"); }
  static void DeclareFields(TSDocObjectInfo& info) {
    info.SetVersion(1);
    info.AddInt32("Count", &TCounter::Count);
  }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TCounter> Create(TSDocCoreObject* owner) { return Make<TCounter>(owner); }
  ~TCounter() override { Destroy(); }
  std::int32_t Count = 0;
};

/// Fields declared as B (version 2), A and C (version 1), a Boolean, a 10-byte float and a vector.
class TVersioned : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass() { return SDocClassOf<TVersioned, TSDocFieldObject>("TVersioned"); }
  static void DeclareFields(TSDocObjectInfo& info) {
    info.SetVersion(1);
    info.AddInt32("B", &TVersioned::B).Version = 2;
    info.AddInt32("A", &TVersioned::A);
    info.AddInt32("C", &TVersioned::C);
    info.AddBoolean("Flag", &TVersioned::Flag);
    info.AddExtended("Precise", &TVersioned::Precise);
    info.AddFloat80Vector("Curve", &TVersioned::Curve, false);
  }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TVersioned> Create(TSDocCoreObject* owner) { return Make<TVersioned>(owner); }
  ~TVersioned() override { Destroy(); }
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t C = 0;
  bool Flag = false;
  double Precise = 0.0;
  std::unique_ptr<TExtendedVector> Curve;
};

class TTwice : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass() { return SDocClassOf<TTwice, TSDocFieldObject>("TTwice"); }
  static void DeclareFields(TSDocObjectInfo& info) {
    info.SetVersion(1);
    info.AddInt32("value", &TTwice::Value);
    info.AddInt32("Value", &TTwice::Value);
  }
  const TSDocClass& Class() const override { return StaticClass(); }
  std::int32_t Value = 0;
};

std::string Hex(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) text += fmt::format("{:02X} ", static_cast<unsigned char>(c));
  return text;
}

TEST(SDocFields, AnObjectIsWrittenLevelByLevelAsTheFormatSays) {
  auto counter = TCounter::Create(nullptr);
  counter->Count = 0x01020304;
  TMemStream stream;
  ASSERT_TRUE(SDocWriteObject(nullptr, counter.get(), stream));
  const std::string expected = std::string("\x08\x00TCounter", 10) + std::string("\x01\x0F", 2) +
                               std::string("\x01\x01\x0C\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00\x00", 14) +
                               std::string("\x01\x01\x05\x00\x00\x00\x00", 7) +
                               std::string("\x01\x01\x09\x00\x00\x00\x00\x04\x03\x02\x01", 11);
  EXPECT_EQ(Hex(stream.View()), Hex(expected));
  stream.SeekTo(0);
  std::unique_ptr<TSDocCoreObject> read = SDocReadObject(nullptr, nullptr, stream);
  ASSERT_TRUE(read);
  EXPECT_EQ(static_cast<TCounter&>(*read).Count, 0x01020304);
  EXPECT_TRUE(TSDocCoreObject::Equals(read.get(), counter.get()));

  TMemStream null;
  SDocWriteObject(nullptr, nullptr, null);
  EXPECT_EQ(null.ToString(), std::string(2, '\0'));
  null.SeekTo(0);
  EXPECT_EQ(SDocReadObject(nullptr, nullptr, null), nullptr);
}

TEST(SDocFields, FieldsGoByVersionThenNameAndNewerFieldsAreSkipped) {
  const TSDocObjectInfo& list = SDocFieldList(TVersioned::StaticClass());
  std::vector<std::string> order;
  for (const TSDocPropertyInfo* info : list.ByVersion()) order.push_back(info->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "Curve", "Flag", "Precise", "B"}));

  auto written = TVersioned::Create(nullptr);
  written->A = 1;
  written->B = 2;
  written->C = 3;
  written->Precise = 1.0 / 3.0;
  written->Curve = std::make_unique<TExtendedVector>(3, 0.5);
  TMemStream stream;
  written->SaveToStream(stream);
  // The same object from a writer whose format level is 1: the version-2 field is not read.
  std::string bytes = stream.ToString();
  bytes[1] = 0x01;
  TMemStream older(bytes);
  auto read = TVersioned::Create(nullptr);
  read->B = 77;
  ASSERT_TRUE(read->LoadFromStream(older));
  EXPECT_EQ(read->A, 1);
  EXPECT_EQ(read->C, 3);
  EXPECT_EQ(read->B, 77);
  EXPECT_DOUBLE_EQ(read->Precise, 1.0 / 3.0);
  ASSERT_TRUE(read->Curve);
  EXPECT_EQ(read->Curve->GetCount(), 3);

  // A vector written absent empties the field it is read into.
  written->Curve.reset();
  TMemStream absent;
  written->SaveToStream(absent);
  absent.SeekTo(0);
  ASSERT_TRUE(read->LoadFromStream(absent));
  EXPECT_FALSE(read->Curve);
  EXPECT_EQ(read->B, 2);
}

TEST(SDocFields, ValuesReadAndCompareAsTheirKindsSay) {
  const TSDocObjectInfo& list = SDocFieldList(TVersioned::StaticClass());
  auto a = TVersioned::Create(nullptr);
  auto b = TVersioned::Create(nullptr);
  a->A = 0x7FFFFFFF;
  b->A = -1;
  EXPECT_EQ(list.FindProperty("a", false)->Compare(*a, *b), std::numeric_limits<std::int32_t>::min());

  TMemStream stream(std::string("\x07", 1));
  const TSDocPropertyInfo* flag = list.FindProperty("Flag", false);
  flag->ReadField(*a, stream);
  EXPECT_TRUE(a->Flag);
  TMemStream out;
  flag->WriteField(*a, out);
  EXPECT_EQ(out.ToString(), std::string("\x01", 1));
  EXPECT_EQ(flag->GetText(*a), "True");

  EXPECT_THROW(SDocFieldList(TTwice::StaticClass()), ESDocError) << "two fields of one name";
}

TEST(SDocFields, ObserversAndHandlersHearTheEventsTheyAskFor) {
  RegisterStore();
  auto parameter = TSDocParameter::Create(nullptr);
  std::vector<SDocEvent> heard;
  const std::uint32_t id =
      parameter->AddHandler(0b11, [&](TSDocCoreObject&, SDocEvent event, std::int32_t) { heard.push_back(event); });
  parameter->BeginUpdate();
  parameter->SetModified();
  parameter->SetModified();
  parameter->SetModified();
  EXPECT_TRUE(heard.empty());
  parameter->EndUpdate();
  EXPECT_EQ(heard.size(), 1u);
  parameter->EndUpdate();  // without BeginUpdate: the count stays 0 and the event goes again
  EXPECT_EQ(heard.size(), 2u);
  parameter->RemoveHandler(0b10, id);
  parameter->SetModified();
  EXPECT_EQ(heard.size(), 3u) << "still registered for kind 0";
  parameter->RemoveHandler(0b01, id);
  parameter->SetModified();
  EXPECT_EQ(heard.size(), 3u);

  parameter->StorageObservers = TSDocFieldsContainer::Create(parameter.get());
  std::unique_ptr<TSDocFieldObject> observer = TSDocObserver::Create(nullptr);
  auto& typed = static_cast<TSDocObserver&>(*observer);
  typed.EventTypes[0] = 1;
  int delivered = 0;
  typed.Handler = [&](TSDocCoreObject&, SDocEvent, std::int32_t) { ++delivered; };
  parameter->StorageObservers->AddItem(observer);
  parameter->SetModified();
  EXPECT_EQ(delivered, 1);
}

TEST(SDocFields, ObjectsNestedTooDeeplyAreRefused) {
  RegisterStore();
  // A fields container whose StorageObservers field holds a fields container, and so on: each level is
  // the format level, the root level's version and its block, which begins with the next class name.
  const std::string name = "TSDocFieldsContainer";
  TMemStream stream;
  const int depth = 200;
  stream.WriteStr(name);
  for (int i = 0; i < depth; ++i) {
    stream.WriteCompactInt(kSDocFormatLevel);
    stream.WriteCompactInt(1);
    stream.BeginWriteEmptyHeader();
    stream.WriteStr(name);  // StorageObservers holds the next level
  }
  for (int i = 0; i < depth; ++i) stream.EndWriteValueBlock();
  ASSERT_TRUE(stream.IsOK());
  stream.SeekTo(0);
  EXPECT_NO_THROW({
    auto read = SDocReadObject(nullptr, nullptr, stream);
    EXPECT_FALSE(stream.IsOK());
  });
}

TEST(SDocFields, AStoredObjectTravelsInABaseStreamUnderItsTypeId) {
  RegisterStore();
  auto parameter = TSDocParameter::Create(nullptr);
  parameter->Name = "wrapped";
  parameter->Variant = TSDocParameterVariant::Create(parameter.get());
  parameter->Variant->StringValue = "value";
  TMemStream stream;
  const TStreamObject wrapper(std::move(parameter));
  stream.Put(&wrapper);
  stream.SeekTo(0);
  auto read = stream.GetAs<TStreamObject>();
  ASSERT_TRUE(read && read->Object);
  auto& typed = dynamic_cast<TSDocParameter&>(*read->Object);
  EXPECT_EQ(typed.Name, "wrapped");
  ASSERT_TRUE(typed.Variant);
  EXPECT_EQ(typed.Variant->StringValue, "value");
  EXPECT_TRUE(TSDocCoreObject::Equals(read->Object.get(), wrapper.Object.get()));
}

TEST(SDocFields, AnExternalReferenceLetsGoOfAStorageThatEnds) {
  RegisterStore();
  auto other = TSDocStorage::Create(nullptr);
  auto reference = TSDocExternalReference::Create(nullptr);
  reference->SetExternalStorage(other.get());
  EXPECT_EQ(reference->GetStorage(), other.get());
  other.reset();
  EXPECT_EQ(reference->GetStorage(), nullptr);
}

}  // namespace
}  // namespace ventrolo
