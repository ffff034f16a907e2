#include "base/prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ventrolo {
namespace {

struct ShownBox {
  WindowRef owner;
  std::string text;
  std::string caption;
  std::uint32_t flags;
};

/// Installs a message box that records what it is shown and answers as told.
class RecordingPrompt {
 public:
  explicit RecordingPrompt(int answer) {
    previous_ = SetMessageBoxFunc(
        [this, answer](WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
          shown.push_back({owner, std::string(text), std::string(caption), flags});
          return answer;
        });
  }
  ~RecordingPrompt() { SetMessageBoxFunc(previous_); }

  std::vector<ShownBox> shown;

 private:
  MessageBoxRoutine previous_;
};

TEST(Prompt, QuietAnswersAreTheDefaultButton) {
  struct Case {
    std::uint32_t flags;
    int answer;
  };
  for (const auto [flags, answer] :
       {Case{mb::kOk, mb::kIdOk}, Case{mb::kYesNo, mb::kIdYes}, Case{mb::kYesNo | mb::kDefaultButton2, mb::kIdNo},
        Case{mb::kYesNoCancel | mb::kDefaultButton3, mb::kIdCancel},
        Case{mb::kRetryCancel | mb::kDefaultButton3, mb::kIdRetry},
        Case{mb::kAbortRetryIgnore | mb::kDefaultButton2 | mb::kIconWarning, mb::kIdRetry}}) {
    EXPECT_EQ(QuietMessageBoxAnswer(flags), answer) << flags;
  }
  // Without a window layer the box tells its text on standard error and answers for itself.
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxFunc(WindowRef(), "a.vt2 was saved", "Information", mb::kOkCancel), mb::kIdOk);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Information: a.vt2 was saved\n");
}

TEST(Prompt, MessageBoxResResolvesTextsAndAsksForTheOwner) {
  const RecordingPrompt prompt(mb::kIdNo);
  const WindowRef main(std::make_shared<WindowAnchor>());
  const WindowRef dialog(std::make_shared<WindowAnchor>());
  const auto previousOwner = SetOwnerWindowFunc([main](WindowRef window) { return window ? window : main; });
  EXPECT_EQ(MessageBoxRes(res::kApplicationError, "Error code = 5. Continue?", mb::kYesNo), mb::kIdNo);
  EXPECT_EQ(MessageBoxRes("caption", ResId{60000}, mb::kOk, dialog), mb::kIdNo);
  SetOwnerWindowFunc(previousOwner);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].owner, main);
  EXPECT_EQ(prompt.shown[0].caption, "Application Error");
  EXPECT_EQ(prompt.shown[0].flags, mb::kYesNo | mb::kTaskModal);
  EXPECT_EQ(prompt.shown[1].owner, dialog);
  EXPECT_EQ(prompt.shown[1].text, "");
}

TEST(Prompt, ShowMessageTextIsAnErrorBoxOfNoWindow) {
  const RecordingPrompt prompt(mb::kIdOk);
  ShowMessageText("Cannot open a.vt2");
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].caption, "Error");
  EXPECT_EQ(prompt.shown[0].owner, WindowRef());
  EXPECT_EQ(prompt.shown[0].flags & mb::kIconMask, mb::kIconError);
}

TEST(Prompt, NotImplementedYetEndsTheProgramOnNo) {
  {
    const RecordingPrompt prompt(mb::kIdYes);
    NotImplementedYet();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Function wasn't implemented yet. Continue?");
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetMessageBoxFunc([](WindowRef, std::string_view, std::string_view, std::uint32_t) { return mb::kIdNo; });
        NotImplementedYet();
      },
      testing::ExitedWithCode(1), "");
}

TEST(Prompt, HelpIsNotThereUntilInstalled) {
  EXPECT_FALSE(WinHelp(WindowRef(), "ventrolo.hlp", 1, 0));
  const auto previous = SetWinHelpFunc(
      [](WindowRef, const std::filesystem::path& file, std::uint32_t, std::uintptr_t) { return file == "x.hlp"; });
  EXPECT_TRUE(WinHelp(WindowRef(), "x.hlp", 1, 0));
  SetWinHelpFunc(previous);
  SetWinHelpFunc(nullptr);
  EXPECT_FALSE(WinHelp(WindowRef(), "x.hlp", 1, 0));
}

}  // namespace
}  // namespace ventrolo
