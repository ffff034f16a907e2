#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/shell/mail.h"
#include "app/shell/shell_open.h"
#include "base/prompt.h"
#include "platform/ui/application.h"
#include "platform/ui/window.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// A mailer that writes each of its arguments on a line of its own and exits with the code given.
std::filesystem::path FakeProgram(const test::TempFolder& folder, std::string_view name, int code) {
  const std::filesystem::path script = folder / std::string(name);
  test::WriteFile(script,
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\nexit " +
                      std::to_string(code) + "\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

class MailTest : public ::testing::Test {
 protected:
  MailTest() {
    previous_ = SetMessageBoxFunc([this](WindowRef, std::string_view text, std::string_view, std::uint32_t) {
      boxes.emplace_back(text);
      return mb::kIdOk;
    });
  }
  ~MailTest() override {
    SetMessageBoxFunc(previous_);
    SetMailerProgram({});
    SetShellOpener({});
    RemoveMailedAttachments();
  }

  test::Sandbox sandbox_;
  test::TempFolder folder_;
  std::vector<std::string> boxes;
  MessageBoxRoutine previous_;
};

TEST_F(MailTest, MissingMailerIsReportedAsFailure) {
  SetMailerProgram(folder_ / "no-such-mailer");
  EXPECT_FALSE(IsMailConfigured());
  EXPECT_FALSE(SendMail({}, "a@b.org", "Subject", "Body", {}, mail::kSkipConfirm));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be handed"), std::string::npos);
  EXPECT_FALSE(TDesktopMailService().Available({}));
}

TEST_F(MailTest, MailerThatFailsIsReportedAndOneThatTakesTheMessageIsNot) {
  SetMailerProgram(FakeProgram(folder_, "failing-mailer", 4));
  EXPECT_FALSE(SendMail({}, {}, "S", "B", {}, mail::kSkipConfirm));
  EXPECT_EQ(boxes.size(), 1u);
  SetMailerProgram(FakeProgram(folder_, "mailer", 0));
  EXPECT_TRUE(SendMail({}, {}, "S", "B", {}, mail::kSkipConfirm));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MailTest, AttachmentPathsStayWholeAndOnlyTheNamedFilesGoAfterwards) {
  SetMailerProgram(FakeProgram(folder_, "mailer", 0));
  const std::filesystem::path comma = folder_ / "a,b.mol";
  const std::filesystem::path semicolon = folder_ / "c;d.mol";
  const std::filesystem::path decoy = folder_ / "a";  // what a split at "," would name
  for (const auto& file : {comma, semicolon, decoy}) test::WriteFile(file, "x");
  ASSERT_TRUE(SendMail({}, "\"Ann Lee\" <ann@lab.org>; bob@lab.org, --attach=/etc/passwd", "Subject", "Body",
                       {comma, semicolon, folder_ / "missing.mol"}, mail::kSkipConfirm));
  const std::string args = test::ReadFile(folder_ / "args");
  EXPECT_EQ(args, "--utf8\n--subject\nSubject\n--body\nBody\n--attach\n" + comma.string() + "\n--attach\n" +
                      semicolon.string() + "\nann@lab.org\nbob@lab.org\n");
  // The mailer may read them later: they stay until the program ends.
  EXPECT_TRUE(std::filesystem::exists(comma));
  RemoveMailedAttachments();
  EXPECT_FALSE(std::filesystem::exists(comma));
  EXPECT_FALSE(std::filesystem::exists(semicolon));
  EXPECT_TRUE(std::filesystem::exists(decoy));
}

TEST_F(MailTest, KeptAttachmentsStay) {
  SetMailerProgram(FakeProgram(folder_, "mailer", 0));
  const std::filesystem::path file = folder_ / "keep.vt2";
  test::WriteFile(file, "x");
  ASSERT_TRUE(SendMail({}, {}, "S", "B", {file}, mail::kSkipConfirm | mail::kKeepAttachments));
  RemoveMailedAttachments();
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Recipients, NamesAndAddressesAreTakenApart) {
  struct Case {
    std::string_view text;
    std::vector<std::pair<std::string, std::string>> expected;
  };
  const std::vector<Case> cases{
      {"a@b.org;c@d.org", {{"a@b.org", "a@b.org"}, {"c@d.org", "c@d.org"}}},
      {"\"Ann Lee\" <ann@lab.org>", {{"Ann Lee", "ann@lab.org"}}},
      {"\"Only Name\"", {{"Only Name", "\"Only Name\""}}},
      {" , ;", {}},
  };
  for (const Case& c : cases) {
    const std::vector<TMailRecipient> got = ParseRecipients(c.text);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].Name, c.expected[i].first) << c.text;
      EXPECT_EQ(got[i].Address, c.expected[i].second) << c.text;
    }
  }
}

TEST_F(MailTest, BugReportWithoutSettingsOpensTheDefaultPage) {
  SetShellOpener(FakeProgram(folder_, "opener", 0));
  EXPECT_TRUE(SendBugReport({}));
  EXPECT_EQ(test::ReadFile(folder_ / "args"), ReadBugReportSettings().WebAddress + "\n");
  EXPECT_FALSE(ReadBugReportSettings().SendMail);

  SetMailerProgram(FakeProgram(folder_, "mailer", 0));
  WriteBugReportSettings({true, "bugs@example.org", "https://example.org"});
  EXPECT_TRUE(SendBugReport({}));
  const std::string args = test::ReadFile(folder_ / "args");
  EXPECT_NE(args.find("Bug Report for Zovuvov Software"), std::string::npos);
  EXPECT_NE(args.find("bugs@example.org"), std::string::npos);
  EXPECT_EQ(BugReportBody().find("%"), std::string::npos);
}

TEST_F(MailTest, ShellOpenTellsAMissingViewerFromAFailure) {
  SetShellOpener(FakeProgram(folder_, "opener", 4));
  EXPECT_EQ(ShellOpen("/tmp/manual.xyz"), ShellOpenResult::NoViewer);
  EXPECT_EQ(ShellOpenFailureText("/tmp/manual.xyz", ShellOpenResult::NoViewer),
            "There is no viewer for .xyz files installed");
  EXPECT_EQ(ShellOpenFailureText("https://example.org", ShellOpenResult::NoViewer),
            "There is no web browser installed to open https://example.org")
      << "a web address names no file type";
  SetShellOpener(folder_ / "missing");
  EXPECT_EQ(ShellOpen("/tmp/manual.pdf"), ShellOpenResult::Failed);
  EXPECT_EQ(ShellOpenFailureText("/tmp/manual.pdf", ShellOpenResult::Failed), "Cannot open /tmp/manual.pdf");
}

}  // namespace
}  // namespace ventrolo
