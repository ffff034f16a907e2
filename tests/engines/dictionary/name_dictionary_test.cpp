// The lines of the name dictionary: names by InChIKey, each once.

#include <gtest/gtest.h>

#include "engines/dictionary/name_dictionary.h"

namespace ventrolo {
namespace {

constexpr std::string_view kEthanol = "LFQSCWFLJHTTHZ-UHFFFAOYSA-N";
constexpr std::string_view kWater = "XLYOFNOQVPJJNP-UHFFFAOYSA-N";

TEST(NameDictionary, NamesAreAddedOnceAndFoundByTheirKey) {
  std::string data = AddDictionaryName("", kEthanol, " ethyl alcohol ");
  data = AddDictionaryName(data, kWater, "water");
  data = AddDictionaryName(data, kEthanol, "spirit");
  data = AddDictionaryName(data, kEthanol, "spirit");
  data = AddDictionaryName(data, kEthanol, "   ");
  data = AddDictionaryName(data, kEthanol, "two\nlines");
  EXPECT_EQ(DictionaryNames(data, kEthanol), (std::vector<std::string>{"ethyl alcohol", "spirit"}));
  EXPECT_EQ(DictionaryNames(data, kWater), std::vector<std::string>{"water"});
  EXPECT_TRUE(DictionaryNames(data, "QTBSBXVTEAMEQO-UHFFFAOYSA-N").empty());
  // A file whose last line has no end still takes new names on a line of their own.
  const std::string unended = std::string(kWater) + "\twater";
  EXPECT_EQ(DictionaryNames(AddDictionaryName(unended, kWater, "ice"), kWater),
            (std::vector<std::string>{"water", "ice"}));
}

}  // namespace
}  // namespace ventrolo
