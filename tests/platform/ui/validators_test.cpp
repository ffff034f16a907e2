#include "platform/ui/validators.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <vector>

#include "base/prompt.h"
#include "platform/ui/application.h"

namespace ventrolo {
namespace {

/// Catches the boxes that validators show.
class BoxCatcher {
 public:
  BoxCatcher() {
    previous_ =
        SetMessageBoxFunc([this](WindowRef, std::string_view text, std::string_view caption, std::uint32_t flags) {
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

TEST(Validators, ALineEditTakesAValidatorAsItIs) {
  TRangeValidator range(1, 10);
  int position = 0;
  for (const auto& [text, state] : std::vector<std::pair<QString, QValidator::State>>{{"7", QValidator::Acceptable},
                                                                                      {"+10", QValidator::Acceptable},
                                                                                      {"", QValidator::Intermediate},
                                                                                      {"42", QValidator::Intermediate},
                                                                                      {"-3", QValidator::Invalid},
                                                                                      {"4x", QValidator::Invalid}}) {
    QString input = text;
    EXPECT_EQ(range.validate(input, position), state) << text.toStdString();
  }
  // What the character check refuses never reaches the field; a number out of range does, but is not
  // acceptable input.
  ui::Application::Initialize();
  QLineEdit field;
  field.setValidator(&range);
  for (const char* typed : {"4", "x", "2"}) field.insert(typed);
  EXPECT_EQ(field.text(), "42");
  EXPECT_FALSE(field.hasAcceptableInput());
  field.setText("");
  field.insert("9");
  EXPECT_TRUE(field.hasAcceptableInput());
}

}  // namespace
}  // namespace ventrolo
