#include <gtest/gtest.h>

#include <cstdlib>

#include "lmdoc_sample.h"
#include "store/register_store.h"
#include "support/sandbox.h"
#include "system/xml_dom.h"

namespace ventrolo {
namespace {

using test::TempFolder;

std::unique_ptr<TLMPropertySet> NestedSet() {
  RegisterStore();
  auto set = NewLMObject<TLMPropertySet>(nullptr);
  set->Property("width").SetAsInteger(5);
  set->Property("name").SetAsString("<\"Ren\xe9\" & co>");
  set->Property("letter").SetAsChar('z');
  set->Property("none").SetAsChar('\0');
  TLMPropertySet& second = set->SubSet("display");
  second.Property("scale").SetAsDouble(0.25);
  TLMPropertySet& third = second.SubSet("axis");
  third.Property("reversed").SetValueType(LMType::Boolean);
  third.Property("reversed").SetAsString("TRUE");
  third.Property("from").SetValueType(LMType::Date);
  third.Property("from").SetAsString("2020-02-29");
  return set;
}

TEST(PropertySet, ThreeLevelsSurviveTheXmlFormAndXmllintAcceptsIt) {
  auto set = NestedSet();
  const std::string text = set->SaveToXmlText();
  EXPECT_TRUE(text.starts_with("<?xml version=\"1.0\"?>"));
  auto read = NewLMObject<TLMPropertySet>(nullptr);
  ASSERT_TRUE(read->LoadFromXmlText(text));
  EXPECT_EQ(read->SaveToXmlText(), text);
  EXPECT_EQ(read->Property("width").ValueType(), LMType::Integer);
  EXPECT_EQ(read->Property("name").AsString(), "<\"Ren\xe9\" & co>");
  EXPECT_EQ(read->Property("letter").AsString(), "z");
  EXPECT_EQ(read->Property("none").ValueType(), LMType::Char);
  EXPECT_EQ(read->Property("none").Bytes()[0], 0);
  TLMPropertySet& axis = read->SubSet("display").SubSet("axis");
  EXPECT_EQ(axis.Property("reversed").AsInteger(), 1);
  EXPECT_EQ(axis.Property("from").AsString(), "2020-02-29");

  if (std::system("xmllint --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  const TempFolder folder;
  test::WriteFile(folder / "set.xml", text);
  const std::string command = "xmllint --noout '" + (folder / "set.xml").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << text;
}

TEST(PropertySet, TheStreamFormKeepsEveryTypeAndState) {
  auto set = NestedSet();
  set->Property("loose").SetValueType(LMType::Extended);
  set->Property("loose").SetAssigned(false);
  TMemStream stream;
  WriteLMObject(stream, set.get());
  stream.SeekTo(0);
  auto read = ReadLMObject(stream, nullptr);
  auto* copy = dynamic_cast<TLMPropertySet*>(read.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Count(), set->Count());
  EXPECT_FALSE(copy->Property("loose").IsAssigned());
  EXPECT_EQ(copy->Property("loose").ValueType(), LMType::Extended);
  EXPECT_EQ(copy->SubSet("display").Property("scale").AsDouble(), 0.25);
}

TEST(PropertySet, ReadsWhatOtherWritersLeaveAsTheRulesSay) {
  RegisterStore();
  auto set = NewLMObject<TLMPropertySet>(nullptr);
  ASSERT_TRUE(
      set->LoadFromXmlText("<PropertySet>"
                           "<property Name=\"plain\" Value=\"text\"/>"
                           "<property Name=\"count\" Type=\"integer\" Value=\"7\"/>"
                           "<property Name=\"\" Type=\"Integer\" Value=\"1\"/>"
                           "<item Name=\"other\" Type=\"Word\" Value=\"3\"/>"
                           "<property Name=\"empty\" Type=\"Object\"/>"
                           "<property Name=\"two\" Type=\"Object\"><PropertySet/><PropertySet/></property>"
                           "<property Name=\"wrong\" Type=\"Object\"><Set/></property>"
                           "</PropertySet>"));
  EXPECT_EQ(set->Count(), 6);
  EXPECT_EQ(set->Property("plain").ValueType(), LMType::String);
  EXPECT_EQ(set->Property("count").AsInteger(), 7);
  EXPECT_EQ(set->Property("other").ValueType(), LMType::Word);
  for (const char* name : {"empty", "two", "wrong"}) {
    EXPECT_EQ(set->Property(name).ValueType(), LMType::Object) << name;
    EXPECT_EQ(set->Property(name).AsObject(), nullptr) << name;
  }
  // A value its type cannot take stops the reading; what came before stays.
  EXPECT_THROW(set->LoadFromXmlText("<PropertySet><property Name=\"a\" Value=\"1\"/>"
                                    "<property Name=\"b\" Type=\"Integer\" Value=\"x\"/></PropertySet>"),
               EValueCastException);
  EXPECT_EQ(set->Count(), 1);
  std::string error;
  EXPECT_FALSE(set->LoadFromXmlText("<PropertySet><property", &error));
  EXPECT_EQ(set->Count(), 0);
  EXPECT_FALSE(error.empty());
}

TEST(PropertySet, SendsOneNoticeForAClearAndNoneForAnEmptySet) {
  RegisterStore();
  auto set = NewLMObject<TLMPropertySet>(nullptr);
  TBaseDataSource source;
  int notices = 0;
  struct Counter : TDataLink {
    int* count;
    explicit Counter(int* c) : count(c) {}
    void DataChanged(std::uint8_t kind, std::uint32_t, TBaseDataObject*) override { *count += kind == kDataChanged; }
  } counter(&notices);
  source.SetDataObject(set.get());
  SetLinkSource(counter, &source);
  set->Clear();
  EXPECT_EQ(notices, 0);
  set->Property("a").SetAsInteger(1);
  set->Property("b").SetAsInteger(2);
  notices = 0;
  set->Clear();
  EXPECT_EQ(notices, 1);
  SetLinkSource(counter, nullptr);
  source.SetDataObject(nullptr);
}

}  // namespace
}  // namespace ventrolo
