#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/print_dialog.h"
#include "x11_server.h"

namespace ventrolo::test {
namespace {

/// Accepts the dialog with Return once it is up.
bool AcceptWithReturn(ui::PrintDialog& dialog) {
  std::thread tool([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    SendInput({"key", "Return"});
  });
  const bool printing = dialog.Execute();
  tool.join();
  return printing;
}

TEST(PrintDialogTest, TheCurrentPageRangeIsOfferedAndReportedBack) {
  VENTROLO_NEED_X11();
  ui::SetCurrentPrinterCopies(3);
  ui::TPrintDialogEx dialog;
  dialog.CurrentPage = true;
  dialog.Options = ui::kPrintPageNumbers;
  dialog.MinPage = 1;
  dialog.MaxPage = 4;
  ASSERT_TRUE(AcceptWithReturn(dialog));
  EXPECT_TRUE(dialog.CurrentPage);
  EXPECT_EQ(dialog.Copies, 3);
}

TEST(PrintDialogTest, WithoutDialogsItPrintsAsSet) {
  ui::Application::Initialize();
  ui::NoDialogs = 1;
  ui::TPrintDialogEx dialog;
  dialog.NoCurrentPage = true;
  EXPECT_TRUE(dialog.Execute());
  EXPECT_FALSE(dialog.CurrentPage);
  ui::NoDialogs = 0;
}

}  // namespace
}  // namespace ventrolo::test
