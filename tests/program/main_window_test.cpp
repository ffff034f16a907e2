#include "program/main_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/base_main_window.h"
#include "app/frame/frame_messages.h"
#include "app/frame/menu_resources.h"
#include "app/help/help_documents.h"
#include "app/host/qor_manager.h"
#include "app/shell/shell_open.h"
#include "base/command_line.h"
#include "base/dos_stream.h"
#include "base/prompt.h"
#include "base/settings.h"
#include "owl/help_routing.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "program/document_window.h"
#include "program/startup.h"
#include "program_fixture.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

void WriteEmptyDocument(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::unique_ptr<TGraphDocument> document = TGraphDocument::Create(1);
  TDosStream stream(path, FileOpenMode::Create);
  ASSERT_TRUE(document->Store(stream));
  stream.Close();
}

using ProgramTest = test::ProgramFixture;

/// The letter marked by "&" in the caption, upper case; 0 when none is marked ("&&" is a plain ampersand).
char AccessLetter(std::string_view caption) {
  for (std::size_t at = caption.find('&'); at != std::string_view::npos && at + 1 < caption.size();
       at = caption.find('&', at + 2)) {
    const char next = caption[at + 1];
    if (next != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(next)));
  }
  return 0;
}

/// Each shown item of the menu and of its submenus, below the path of captions, that has no access letter
/// or shares it with another item of the same menu.
void CollectLetterFaults(const TQORMenuItem& menu, const std::string& path, std::vector<std::string>& faults) {
  std::map<char, std::string> taken;
  for (int index = 0; index < menu.Count(); ++index) {
    const TQORMenuItem& item = *menu.Item(index);
    if (item.IsSeparator() || !item.Visible) continue;
    const std::string where = path + " > " + item.Caption;
    const char letter = AccessLetter(item.Caption);
    if (letter == 0) {
      faults.push_back(where + ": no access letter");
    } else if (const auto [other, fresh] = taken.emplace(letter, item.Caption); !fresh) {
      faults.push_back(where + ": letter " + letter + " also marks " + other->second);
    }
    if (item.Count() > 0) CollectLetterFaults(item, where, faults);
  }
}

TEST_F(ProgramTest, EmptySettingsStartToTheMainWindowWithoutAQuestion) {
  test::Sandbox sandbox;
  TVentroloMainWindow* main = Start({"/NOBANNER"});
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(application->NoSplash());
  EXPECT_EQ(main->ProgramHandle(), nullptr);
  ASSERT_EQ(main->ToolWindows().size(), 1u);
  EXPECT_EQ(main->Text(), "Ventrolo: noname01.vt2");
  EXPECT_EQ(MenuFindById(main->FrameMenu(), cmd::kHelpContents), nullptr);
}

TEST_F(ProgramTest, FileUnderAFolderNamedInstallOpensInPlaceOfTheNewDocument) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "install" / "a.vt2";
  WriteEmptyDocument(file);
  TVentroloMainWindow* main = Start({"/NOBANNER", file.string()});
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(main->ToolWindows().size(), 1u);
  EXPECT_EQ(main->Text(), "Ventrolo: a.vt2");
  auto* window = dynamic_cast<TDocumentWindow*>(main->ActiveToolWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Path(), file);
}

TEST_F(ProgramTest, UnreadableFileIsReportedAndChangesNothing) {
  test::TempFolder folder;
  const std::filesystem::path broken = folder / "broken.vt2";
  test::WriteFile(broken, "not a document");
  TVentroloMainWindow* main = Start({(folder / "missing.vt2").string(), broken.string()});
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("missing.vt2"), std::string::npos);
  EXPECT_NE(boxes[1].find("Nothing was changed"), std::string::npos);
  EXPECT_EQ(main->ToolWindows().size(), 1u);
  EXPECT_EQ(main->Text(), "Ventrolo: noname01.vt2");
}

TEST_F(ProgramTest, DocumentsSwitchAndCloseBackToAnother) {
  TVentroloMainWindow* main = Start({});
  ASSERT_NE(main, nullptr);
  main->NewDocument();
  EXPECT_EQ(main->Text(), "Ventrolo: noname02.vt2");
  main->ActivateNextDocument();
  EXPECT_EQ(main->Text(), "Ventrolo: noname01.vt2");
  main->CloseDocument(dynamic_cast<TDocumentWindow*>(main->ActiveToolWindow()));
  EXPECT_EQ(main->ToolWindows().size(), 1u);
  EXPECT_EQ(main->Text(), "Ventrolo: noname02.vt2");
}

TEST_F(ProgramTest, PlacementIsKeptForTheNextStartUnlessNoRestore) {
  TVentroloMainWindow* main = Start({});
  ASSERT_NE(main, nullptr);
  main->SetBounds(TRect{150, 100, 1050, 700});
  ui::Application::Instance()->ProcessMessages();
  main->SavePlacement();
  application.reset();
  ui::Application::Instance()->ProcessMessages();

  main = Start({});
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Bounds().Width(), 900);
  EXPECT_EQ(main->Bounds().Height(), 600);
  application.reset();
  ui::Application::Instance()->ProcessMessages();

  main = Start({"/NORESTORE"});
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->Bounds().Width(), 900);
  UserRegWriteStr(kMainWindowKey, "Placement", "1 2 3");
  application.reset();
  ui::Application::Instance()->ProcessMessages();
  main = Start({});
  EXPECT_NE(main->Bounds().Width(), 900);
}

TEST_F(ProgramTest, EveryItemOfEveryMenuHasAnAccessLetterOfItsOwn) {
  TVentroloMainWindow* main = Start({"/NOBANNER"});
  ASSERT_NE(main, nullptr);
  // The bar as shown over a document: the frame's menus merged with the document window's.
  const TQORMenuItem* bar = WindowMenu(main->HandleIfAllocated());
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(MenuFindByCaption(const_cast<TQORMenuItem*>(bar), "&Object"), nullptr);
  std::vector<std::string> faults;
  CollectLetterFaults(*bar, "bar", faults);
  for (const std::uint16_t id : {kFrameMenuId, kDocumentMenuId}) {
    const std::unique_ptr<TQORMenuItem> resource = LoadMenuResource(id);
    CollectLetterFaults(*resource, "menu " + std::to_string(id), faults);
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(ProgramTest, F1WithoutAHelpTopicOpensTheProgramsHelpDocument) {
  test::TempFolder folder;
  const std::filesystem::path opener = folder / "opener";
  test::WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  SetShellOpener(opener);
  TVentroloMainWindow* main = Start({"/NOBANNER"});
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->HelpDocuments(), nullptr);
  ASSERT_FALSE(main->HelpDocuments()->Documents().empty());
  SetHelpContext(0);
  ui::DeliverEvent(main->HandleIfAllocated(), ui::TKeyEvent{.key = ui::key::kF1});
  SetShellOpener({});
  // The same document as the first entry of Help > Documents, and no complaint.
  EXPECT_EQ(test::ReadFile(folder / "args"), main->HelpDocuments()->Documents().front() + "\n");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
}  // namespace ventrolo
