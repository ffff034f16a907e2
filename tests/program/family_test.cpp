// The program as a member of its family: with the built-in host it registers, offers its automation object
// and shows the family main bar, one button per document window, whose buttons switch between them.
#include <gtest/gtest.h>

#include "app/frame/base_tool_window.h"
#include "app/host/qor_manager.h"
#include "app/mainbar/main_bar_window.h"
#include "base/dos_stream.h"
#include "family_start.h"
#include "platform/ui/application.h"
#include "program/document_window.h"
#include "program/main_window.h"
#include "program/startup.h"
#include "screen/look/menu_tree.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TEST(FamilyTest, TheMainBarShowsTheDocumentsAndItsButtonsSwitchBetweenThem) {
  ASSERT_TRUE(test::JoinFamily());
  {
    auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    auto* main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    main->Show();
    TDocumentWindow* first = main->CurrentDocumentWindow();
    ASSERT_NE(first, nullptr);
    TDocumentWindow* second = main->NewDocument();
    ui::Application::Instance()->ProcessMessages();
    EXPECT_EQ(main->CurrentDocumentWindow(), second);

    TQORMainBar* bar = GetMainBarWindow();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Buttons().size(), 3u);
    EXPECT_GT(bar->BarHeight(), 0);
    EXPECT_EQ(bar->Buttons()[0].Id, first->GetId());
    EXPECT_EQ(bar->Buttons()[1].Id, second->GetId());
    EXPECT_EQ(bar->CurrentId(), second->GetId());
    // The documents take the client area above the bar.
    EXPECT_TRUE(bar->isVisible());
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_LE(ui::WindowRect(second->HandleIfAllocated()).Bottom, barOnScreen.top());

    const TQORMainBarButton button = bar->Buttons()[0];
    bar->ButtonClicked(button);
    ui::Application::Instance()->ProcessMessages();
    EXPECT_EQ(main->CurrentDocumentWindow(), first);
    EXPECT_EQ(bar->CurrentId(), first->GetId());

    // Alt+2 is the second button.
    EXPECT_TRUE(bar->HandleAltDigit('2'));
    ui::Application::Instance()->ProcessMessages();
    EXPECT_EQ(main->CurrentDocumentWindow(), second);

    // A document closed behind the one in front loses its button too.
    const std::int32_t firstId = first->GetId();
    ASSERT_TRUE(main->CloseDocument(first));
    ui::Application::Instance()->ProcessMessages();
    bool secondKept = false;
    for (const TQORMainBarButton& left : bar->Buttons()) {
      EXPECT_NE(left.Id, firstId);
      secondKept |= left.Id == second->GetId();
    }
    EXPECT_TRUE(secondKept);
  }
  InstallQORManager(nullptr);
}

TEST(FamilyTest, AFamilyOfThisProgramAloneShowsTheProgramsMenuForTheLookOnly) {
  ASSERT_TRUE(test::JoinFamily());
  {
    auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    auto* main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    main->Show();
    ui::Application::Instance()->ProcessMessages();
    ASSERT_TRUE(QORManager().IntegrationOn());
    // The host lists this program, running already, and the menu ends with the look of the programs: that
    // entry is what makes the menu worth showing.
    const std::unique_ptr<TQORMenuItem> programs = QORManager().CreateProgramsMenu();
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(MenuItemCount(programs.get()), 3);
    TQORMenuItem* bar = WindowMenu(main->HandleIfAllocated());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(MenuFindByCaption(bar, kHelpMenuCaption), nullptr);
    EXPECT_NE(MenuFindByCaption(bar, kProgramsMenuCaption), nullptr);
  }
  InstallQORManager(nullptr);
}

TEST(FamilyTest, AFileThatReplacesTheUntouchedFirstDocumentTakesItsPlaceOnTheMainBar) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "a.vt2";
  {
    std::unique_ptr<TGraphDocument> document = TGraphDocument::Create(1);
    TDosStream stream(file, FileOpenMode::Create);
    ASSERT_TRUE(document->Store(stream));
  }
  ASSERT_TRUE(test::JoinFamily());
  {
    auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    auto* main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    main->Show();
    const std::int32_t untouched = main->CurrentDocumentWindow()->GetId();
    TDocumentWindow* opened = main->OpenDocument(file);
    ASSERT_NE(opened, nullptr);
    ui::Application::Instance()->ProcessMessages();
    ASSERT_EQ(main->ToolWindows().size(), 1u);

    std::vector<std::int32_t> ids;
    for (const TQORMainBarButton& button : GetMainBarWindow()->Buttons()) ids.push_back(button.Id);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), untouched), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), opened->GetId()), 1);
    EXPECT_EQ(GetMainBarWindow()->CurrentId(), opened->GetId());
  }
  InstallQORManager(nullptr);
}

}  // namespace
}  // namespace ventrolo
