#include "app/host/automation_variant.h"

#include <gtest/gtest.h>

#include "app/host/com_stream.h"
#include "base/exceptions.h"
#include "base/mem_stream.h"

namespace ventrolo {
namespace {

std::unique_ptr<TMemStream> StreamOf(std::string_view text) {
  auto stream = std::make_unique<TMemStream>();
  stream->Write(text.data(), text.size());
  stream->SeekTo(0);
  return stream;
}

std::string TextOf(const TMemStream& stream) {
  const std::span<const std::uint8_t> bytes = stream.GetMemory();
  return {bytes.begin(), bytes.end()};
}

TEST(AutomationVariantTest, ArgumentListsTravelAsOneValueOrAnArray) {
  TArgumentList none;
  EXPECT_EQ(ArgumentsToVariant(none), TAutoVariant::Integer(1));

  TArgumentList one;
  one.push_back(TArgument::OfInteger(42));
  EXPECT_EQ(ArgumentsToVariant(one), TAutoVariant::Integer(42));

  TArgumentList several;
  several.push_back(TArgument::OfBoolean(true));
  several.push_back(TArgument::OfString("Caf\xE9"));
  several.push_back(TArgument::OfExtended(2.5));
  const TAutoVariant packed = ArgumentsToVariant(several);
  ASSERT_TRUE(packed.IsArray());
  EXPECT_EQ(packed.LowBound(), 0);
  ASSERT_EQ(packed.Elements().size(), 3u);
  EXPECT_EQ(packed.Elements()[1].AsString(), u"Caf\u00E9");

  // And back: the receiver gets the same records, the text in the program's code page.
  const TArgumentList unpacked = VariantToArguments(packed);
  ASSERT_EQ(unpacked.size(), 3u);
  EXPECT_EQ(unpacked[0].Kind, ArgumentKind::Boolean);
  EXPECT_TRUE(unpacked[0].Boolean);
  EXPECT_EQ(unpacked[1].Kind, ArgumentKind::String);
  EXPECT_EQ(unpacked[1].Text, "Caf\xE9");
  EXPECT_EQ(unpacked[2].Kind, ArgumentKind::Extended);
  EXPECT_DOUBLE_EQ(unpacked[2].Extended, 2.5);

  EXPECT_TRUE(VariantToArguments(TAutoVariant()).empty());
  EXPECT_TRUE(VariantToArguments(TAutoVariant::Null()).empty());
  // An array with another lower bound still gives records from 0.
  const TArgumentList shifted =
      VariantToArguments(TAutoVariant::MakeArray({TAutoVariant::SmallInt(-3), TAutoVariant::Single(0.5F)}, 5));
  ASSERT_EQ(shifted.size(), 2u);
  EXPECT_EQ(shifted[0].Integer, -3);
  EXPECT_EQ(shifted[1].Kind, ArgumentKind::Extended);
}

TEST(AutomationVariantTest, MemoryStreamsTravelAsCallStreamsAndComeBackAsMemoryStreams) {
  TArgumentList request;
  request.push_back(TArgument::OfInteger(7));
  request.push_back(TArgument::OfObject(StreamOf("molecule bytes")));
  const TAutoVariant packed = ArgumentsToVariant(request);
  // The list's objects now travel inside the variant.
  EXPECT_EQ(request[1].Kind, ArgumentKind::Integer);
  EXPECT_EQ(request[1].Object, nullptr);
  ASSERT_EQ(packed.Elements()[1].Type(), VariantType::Unknown);

  const TArgumentList received = VariantToArguments(packed);
  ASSERT_EQ(received[1].Kind, ArgumentKind::Object);
  const auto* memory = dynamic_cast<const TMemStream*>(received[1].Object.get());
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(TextOf(*memory), "molecule bytes");

  // A stream without the marker is handed on as the interface it is, unread.
  auto foreign = std::make_shared<TMemComStream>(std::vector<std::uint8_t>{1, 2, 3});
  const TArgument passed = VariantToArgument(TAutoVariant::Unknown(foreign));
  EXPECT_EQ(passed.Kind, ArgumentKind::Interface);
  EXPECT_EQ(passed.Interface, foreign);
  EXPECT_EQ(foreign->Position(), 0u);
}

TEST(AutomationVariantTest, ValuesWithoutACounterpartRaise) {
  for (const TAutoVariant& value : {TAutoVariant::Currency(10000), TAutoVariant::Date(1.0), TAutoVariant::Error(5),
                                    TAutoVariant::MakeArray({TAutoVariant::Integer(1)})}) {
    EXPECT_THROW(VariantToArgument(value), EFail) << static_cast<int>(value.Type());
  }
  TArgument pointer;
  pointer.Kind = ArgumentKind::Pointer;
  EXPECT_THROW(ArgumentToVariant(pointer), EFail);
  TArgumentList withOtherObject;
  withOtherObject.push_back(TArgument::OfObject(std::make_unique<TBaseObject>()));
  EXPECT_THROW(ArgumentsToVariant(withOtherObject), EFail);
  // The objects are freed on that path too.
  EXPECT_EQ(withOtherObject[0].Object, nullptr);
}

TEST(AutomationVariantTest, FreeingLeavesPlainRecordsAlone) {
  TArgument text = TArgument::OfString("x");
  FreeArgumentObject(text);
  EXPECT_EQ(text.Kind, ArgumentKind::String);
  FreeArgument(text);
  EXPECT_EQ(text.Kind, ArgumentKind::Integer);
  EXPECT_TRUE(text.Text.empty());
  TArgument flag = TArgument::OfBoolean(true);
  FreeArgument(flag);
  EXPECT_EQ(flag.Kind, ArgumentKind::Boolean);
}

}  // namespace
}  // namespace ventrolo
