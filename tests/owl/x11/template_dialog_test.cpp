#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "owl/dialog.h"
#include "owl/help_routing.h"
#include "owl/input_dialog.h"
#include "owl/message_box.h"
#include "platform/ui/validators.h"
#include "x11_server.h"

namespace ventrolo::test {
namespace {

TEST(TemplateDialogOnX11, TabArrowsAndReturnWorkInTheRememberedAnswersDialog) {
  VENTROLO_NEED_X11();
  SetShowingMode(0);
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  // The checked radio button has the focus; Down checks the next one; Tab leaves the group for the two
  // clearing buttons and then OK, which Return presses.
  std::thread tool = KeysWhenShown(ready, {"shot:template_dialog", "Down", "shot:template_dialog_down", "Tab", "Tab",
                                           "Tab", "shot:template_dialog_ok_focused", "Return"});
  ShowDefaultChoicesDialog({});
  tool.join();
  BeforeModalHook = [] {};
  EXPECT_EQ(ReadShowingMode(), ShowingMode::ShowAlways);
  SetShowingMode(0);
}

TEST(TemplateDialogOnX11, EscapeCancelsTheRememberedAnswersDialog) {
  VENTROLO_NEED_X11();
  SetShowingMode(0);
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  std::thread tool = KeysWhenShown(ready, {"Down", "Escape"});
  ShowDefaultChoicesDialog({});
  tool.join();
  BeforeModalHook = [] {};
  EXPECT_EQ(ReadShowingMode(), ShowingMode::ApplyRemembered);
}

TEST(TemplateDialogOnX11, AValidatorRefusesOkUntilTheTextIsInRange) {
  VENTROLO_NEED_X11();
  InstallMessageBox();
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  // 42 is out of range: OK shows the validator's box (closed with Return) and keeps the dialog open with
  // the focus in the field; 7 is accepted.
  std::thread tool = KeysWhenShown(ready, {"ctrl+a", "4", "2", "shot:input_dialog", "Return", "pause",
                                           "shot:validator_box", "Return", "pause", "ctrl+a", "7", "Return"});
  std::string text = "3";
  const bool accepted = InputQueryDialog(nullptr, "Ring size", "&Atoms in the ring (1 to 10):", text, {}, 0,
                                         std::make_unique<TRangeValidator>(1, 10));
  tool.join();
  BeforeModalHook = [] {};
  EXPECT_TRUE(accepted);
  EXPECT_EQ(text, "7");
}

TEST(TemplateDialogOnX11, TypingReplacesTheTextAnInputDialogStartsWith) {
  VENTROLO_NEED_X11();
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  std::thread tool = KeysWhenShown(ready, {"C", "O", "2", "M", "e", "Return"});
  std::string text = "C";
  const bool accepted = InputQueryDialog(nullptr, "Label", "Element symbol or group:", text);
  tool.join();
  BeforeModalHook = [] {};
  EXPECT_TRUE(accepted);
  EXPECT_EQ(text, "CO2Me");
}

TEST(TemplateDialogOnX11, AnInputDialogWithoutHelpFileLeavesF1Unanswered) {
  VENTROLO_NEED_X11();
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  int helpCalls = 0;
  SetWinHelpVeto([&helpCalls] {
    ++helpCalls;
    return false;
  });
  // F1 asks no help at all, neither the dialog's nor the program's; the dialog stays and takes the text.
  std::thread tool = KeysWhenShown(ready, {"F1", "pause", "x", "Return"});
  std::string text;
  const bool accepted = InputQueryDialog(nullptr, "Label", "Element symbol or group:", text);
  tool.join();
  BeforeModalHook = [] {};
  SetWinHelpVeto(nullptr);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(text, "x");
  EXPECT_EQ(helpCalls, 0);
}

TEST(TemplateDialogOnX11, AnInputDialogWithAHelpFileAsksForItsContext) {
  VENTROLO_NEED_X11();
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  int helpCalls = 0;
  SetWinHelpVeto([&helpCalls] {
    ++helpCalls;
    return false;
  });
  std::thread tool = KeysWhenShown(ready, {"shot:input_dialog_help", "F1", "pause", "Escape"});
  std::string text = "unchanged";
  const bool accepted = InputQueryDialog(nullptr, "Ring size", "Atoms:", text, "rings.hlp", 42);
  tool.join();
  BeforeModalHook = [] {};
  SetWinHelpVeto(nullptr);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(helpCalls, 1);
}

TEST(TemplateDialogOnX11, AMessageBoxAnswersByItsKeys) {
  VENTROLO_NEED_X11();
  std::atomic<bool> ready = false;
  BeforeModalHook = [&ready] { ready = true; };
  std::thread tool = KeysWhenShown(ready, {"shot:message_box", "alt+n"});
  const std::int32_t codes[] = {mbc::kYesNoCancel, mbc::kQuestion};
  const std::int32_t answer = MsgBoxKeyed("The document \"Benzene.vt2\" has changed.\nSave the changes before closing?",
                                          "", codes, 0, "Test_X11_SaveChanges");
  tool.join();
  BeforeModalHook = [] {};
  EXPECT_EQ(answer, mbc::kNo);
}

}  // namespace
}  // namespace ventrolo::test
