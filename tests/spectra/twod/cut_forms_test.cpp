#include <gtest/gtest.h>

#include "support/reader_fuzz.h"
#include "twod_forms.h"

namespace ventrolo::test {
namespace {

// Every stored form cut at every byte, and damaged at random: each case reads cleanly or refuses, and the
// good form reads whole.
TEST(CutFormsTest, EveryFormCutAtEveryByteReadsOrRefusesCleanly) {
  for (const auto& [name, bytes] : TwoDFormSamples()) {
    SCOPED_TRACE(name);
    const auto reader = static_cast<std::uint8_t>(bytes[0]);
    const std::string_view form = std::string_view(bytes).substr(1);
    FuzzOptions options;
    options.maxTruncations = form.size() + 1;
    options.mutations = 64;
    const FuzzReport report = FuzzStreamReader(
        form, [reader](TBaseStream& stream) { ReadTwoDForm(reader, stream); }, options);
    EXPECT_GE(report.cases, static_cast<int>(form.size()));
  }
}

TEST(CutFormsTest, GoodFormsReadToTheirEnd) {
  for (const auto& [name, bytes] : TwoDFormSamples()) {
    TMemStream stream;
    stream.Write(bytes.data() + 1, bytes.size() - 1);
    stream.SeekTo(0);
    ReadTwoDForm(static_cast<std::uint8_t>(bytes[0]), stream);
    EXPECT_TRUE(stream.IsOK()) << name;
    EXPECT_TRUE(stream.AtEnd()) << name;
  }
}

}  // namespace
}  // namespace ventrolo::test
