#include "owl/validators.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/prompt.h"

namespace ventrolo {
namespace {

/// Catches the boxes that validators show.
class BoxCatcher {
 public:
  BoxCatcher() {
    previous_ =
        SetMessageBoxFunc([this](WindowId, std::string_view text, std::string_view caption, std::uint32_t flags) {
          texts.emplace_back(text);
          captions.emplace_back(caption);
          lastFlags = flags;
          return mb::kIdOk;
        });
  }
  ~BoxCatcher() { SetMessageBoxFunc(previous_); }

  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::uint32_t lastFlags = 0;

 private:
  MessageBoxRoutine previous_;
};

TEST(Validators, ARangeValidatorTakesSignsAndDigitsWithinItsBounds) {
  TRangeValidator oneToTen(1, 10);
  for (const auto* valid : {"5", "+7", "10", "1"}) EXPECT_TRUE(oneToTen.IsValid(valid)) << valid;
  for (const auto* invalid : {"0", "11", "-3", "", "5x", "99999999999"}) {
    EXPECT_FALSE(oneToTen.IsValid(invalid)) << invalid;
  }
  EXPECT_TRUE(TRangeValidator(1, 10, true).IsValid(""));
  TRangeValidator signedRange(-5, 5);
  EXPECT_TRUE(signedRange.IsValid("-5"));
  EXPECT_FALSE(signedRange.IsValid("--5"));
  EXPECT_EQ(oneToTen.ObjectTypeId(), 82);
}

TEST(Validators, AFilterValidatorChecksEveryCharacter) {
  TFilterValidator hex(TCharSet::Range('A', 'F') | TCharSet::Range('0', '9'));
  std::string empty;
  EXPECT_TRUE(hex.IsValid(""));
  EXPECT_TRUE(hex.IsValidInput(empty, false));
  EXPECT_TRUE(hex.IsValid("BEEF01"));
  EXPECT_FALSE(hex.IsValid("0x1F"));
  EXPECT_EQ(hex.ObjectTypeId(), 81);
  EXPECT_TRUE(TValidator().Valid("anything"));
}

TEST(Validators, ValidShowsOneErrorBoxAndAnswersFalse) {
  BoxCatcher boxes;
  TRangeValidator range(1, 10);
  EXPECT_FALSE(range.Valid("11"));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Value is not in the range 1 to 10.");
  EXPECT_EQ(boxes.captions[0], "Error");
  EXPECT_EQ(boxes.lastFlags, mb::kIconError);
  EXPECT_TRUE(range.Valid("3"));
  EXPECT_EQ(boxes.texts.size(), 1u);
  TFilterValidator letters(TCharSet::Range('a', 'z'));
  EXPECT_FALSE(letters.Valid("a1"));
  EXPECT_EQ(boxes.texts.back(), "Invalid character in input");
}

TEST(Validators, ARangeValidatorMovesNumbersOnlyWhenAsked) {
  TRangeValidator range(-100, 100);
  std::uint8_t buffer[4] = {};
  std::string text = "42";
  EXPECT_EQ(range.Transfer(text, buffer, ValidatorTransfer::FromText), 0);
  range.SetOptions(kVoTransfer);
  EXPECT_EQ(range.Transfer(text, buffer, ValidatorTransfer::FromText), 4);
  EXPECT_EQ(buffer[0], 42);
  text = "-7abc";
  range.Transfer(text, buffer, ValidatorTransfer::FromText);
  EXPECT_EQ(buffer[0], 0xF9);
  EXPECT_EQ(buffer[3], 0xFF);
  text.clear();
  EXPECT_EQ(range.Transfer(text, buffer, ValidatorTransfer::ToText), 4);
  EXPECT_EQ(text, "-7");
}

}  // namespace
}  // namespace ventrolo
