#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "app/about/about_box.h"
#include "base/buf_stream.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "graphics/raster_image.h"
#include "platform/ui/application.h"
#include "platform/ui/cursors.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "support/sandbox.h"
#include "support/window_input.h"

namespace ventrolo {
namespace {

void SaveSheet(ui::WindowHandle window, std::string_view name) {
  const char* sheets = std::getenv("VENTROLO_SHEET_DIR");
  if (!sheets) return;
  if (const TRasterImage* image = ui::RetainedImageOf(window)) image->SavePng(std::filesystem::path(sheets) / name);
}

class AboutTest : public testing::Test {
 protected:
  void SetUp() override { ui::Application::Initialize(); }
  void TearDown() override { ui::Application::Instance()->ProcessMessages(); }
  test::Sandbox sandbox_;
};

TEST_F(AboutTest, SplashIsAFramedLogoInTheMiddleOfTheScreen) {
  const std::unique_ptr<ui::Form> splash = MakeProgramSplash(TSplashRequest{"Ventrolo", "Evaluation copy", 0, {}});
  splash->Show();
  ui::UpdateWindow(splash->HandleIfAllocated());
  ui::Application::Instance()->ProcessMessages();
  EXPECT_EQ(splash->Width(), kLogoWidth + 2);
  EXPECT_EQ(splash->Height(), kLogoHeight + 2);
  const TRasterImage* image = ui::RetainedImageOf(splash->HandleIfAllocated());
  ASSERT_NE(image, nullptr);
  SaveSheet(splash->HandleIfAllocated(), "splash.png");
  auto* logo = dynamic_cast<TSplashWindow*>(splash.get());
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->LinkRect().Contains({60, 150}));

  // The pointer turns into a hand over the web address only.
  const ui::WindowHandle window = splash->HandleIfAllocated();
  test::MoveTo(window, {60, 150});
  EXPECT_EQ(ui::WindowCursor(window), ui::CursorShape::PointingHand);
  test::MoveTo(window, {300, 40});
  EXPECT_EQ(ui::WindowCursor(window), ui::CursorShape::Arrow);
}

TEST_F(AboutTest, AboutBoxShowsTheProgramsLogoWithItsLinkWhenTheEditionCannotBeRead) {
  const TAboutDialog about({}, "QOR/Ventrolo", "Evaluation copy", 0, "no-such-edition.dat");
  EXPECT_EQ(about.Logo().Width(), kLogoWidth);
  EXPECT_EQ(about.Logo().Height(), kLogoHeight);
  EXPECT_EQ(about.LogoTexts().title, "QOR/Ventrolo");
  EXPECT_EQ(about.LogoTexts().text, "Evaluation copy");
  EXPECT_TRUE(about.LogoTexts().link.Contains({60, 150}));
  // Drawn, not blank: the frame and the title stand on the paper.
  EXPECT_NE(about.Logo().Pixel(0, 0), about.Logo().Pixel(kLogoWidth / 2, kLogoHeight / 2));
  if (const char* sheets = std::getenv("VENTROLO_SHEET_DIR")) {
    about.Logo().SavePng(std::filesystem::path(sheets) / "about_logo.png");
  }
}

TEST(AboutTexts, TrailingNumbers) {
  struct Case {
    std::string_view text;
    std::string_view number;
  };
  for (const Case& c : {Case{"(c) 2001-2010.", "2001-2010"}, Case{"(c) 2001 2010", "2010"},
                        Case{"Copyright 2010 .", "2010"}, Case{"Version 5 final", ""}, Case{"", ""}}) {
    EXPECT_EQ(TrailingNumberText(c.text), c.number) << c.text;
  }
}

TEST(AboutTexts, FileCrcHasNoFinalInversion) {
  const test::TempFolder folder;
  test::WriteFile(folder / "empty", "");
  EXPECT_EQ(FileCrc32(folder / "empty"), 0xFFFFFFFFu);
  test::WriteFile(folder / "digits", "123456789");
  EXPECT_EQ(FileCrc32(folder / "digits"), ~0xCBF43926u);
  // Longer than one read, so that the pieces join.
  std::string big(4098, 'x');
  test::WriteFile(folder / "big", big);
  const std::uint32_t whole = FileCrc32(folder / "big");
  big[4097] = 'y';
  test::WriteFile(folder / "big", big);
  EXPECT_NE(FileCrc32(folder / "big"), whole);
  EXPECT_EQ(FileCrc32(folder / "missing"), 0u);
}

TEST(AboutTexts, EditionDataIsReadWholeOrRefused) {
  const test::TempFolder folder;
  {
    TBufStream out(folder / "edition.dat", FileOpenMode::Create);
    out.BeginWriteBlock(7);
    out.WriteStr("Campus Edition");
    out.WriteLong(3);
    out.WriteStr("unused");
    out.WriteStr("University of Somewhere");
    out.WriteLong(250);
    out.WriteLong(99);  // data after the fifth field is skipped
    out.EndWriteBlock();
  }
  const TSpecialEditionData data(folder / "edition.dat");
  EXPECT_EQ(data.Title, "Campus Edition");
  EXPECT_EQ(data.Text2, "University of Somewhere");
  EXPECT_EQ(data.Number2, 250);
  test::WriteFile(folder / "short.dat", std::string("\x05\x00\x00\x00\x01", 5));
  EXPECT_THROW(TSpecialEditionData(folder / "short.dat"), EFail);
  EXPECT_THROW(TSpecialEditionData(folder / "missing.dat"), EFail);
}

TEST(AboutTexts, ReportsNameTheProgramAndTheSystem) {
  const std::string tech = TechAboutText("/no/such/ventrolo");
  EXPECT_EQ(tech.substr(0, tech.find('\r')), "VENTROLO");
  EXPECT_NE(tech.find("???"), std::string::npos);
  const std::string system = SystemInfoText();
  EXPECT_NE(system.find("Memory: "), std::string::npos);
  EXPECT_EQ(system.find("%"), std::string::npos);
  // The running program is listed by its own name, with its date in one piece: the blanks between its parts
  // are the only ones a wrapped line may break at. The other programs of its folder are not its own.
  const std::string modules = ProgramModulesText();
  EXPECT_EQ(modules.substr(0, modules.find('\r')), (GetAppDir() / "").string()) << "the folder as it is written";
  const std::size_t line = modules.find("\ntest_app_about ");
  ASSERT_NE(line, std::string::npos) << modules;
  EXPECT_EQ(modules.find("test_base"), std::string::npos) << modules;
  const std::string entry = modules.substr(line + 1, modules.find('\r', line) - line - 1);
  EXPECT_EQ(std::count(entry.begin(), entry.end(), ' '), 4) << entry;
}

}  // namespace
}  // namespace ventrolo
