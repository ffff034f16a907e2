// A window with the program's menus and a panel of tools, fields, spin buttons and tabs, painted in each
// built-in look. The test holds that every look paints the panel, each in its own colours; its pictures and
// the window itself can be kept for looking at by eye (see the test's environment words).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/raster_image.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "ports/port/dc_port.h"
#include "ports/port/gui_fonts.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/image_lists.h"
#include "screen/look/look_colors.h"
#include "screen/look/menu_tree.h"
#include "screen/look/theme_manager.h"

namespace ventrolo {
namespace {

constexpr int kShowcaseWidth = 640;
constexpr int kShowcaseHeight = 420;
/// How long a shown window may take to get its image.
constexpr std::chrono::seconds kShowTimeout{5};
/// A painted panel holds at least its face, frames, text and some icon colours; a blank one holds one.
constexpr std::size_t kFewestPanelColours = 8;

std::unique_ptr<TQORMenuItem> Item(std::string_view caption, std::uint16_t command, std::string_view icon = {},
                                   std::uint32_t flags = 0) {
  auto item = TQORMenuItem::CreateEx(caption, nullptr, flags, command);
  item->Icon = icon;
  return item;
}

std::unique_ptr<TQORMenuItem> Sub(std::string_view caption, std::vector<std::unique_ptr<TQORMenuItem>> items) {
  auto sub = TQORMenuItem::CreateEx(caption, nullptr, kMfPopup, 0);
  for (auto& item : items) sub->Add(std::move(item));
  return sub;
}

template <typename... T>
std::vector<std::unique_ptr<TQORMenuItem>> List(T... items) {
  std::vector<std::unique_ptr<TQORMenuItem>> list;
  (list.push_back(std::move(items)), ...);
  return list;
}

std::unique_ptr<TQORMenuItem> ShowcaseMenu() {
  auto bar = TQORMenuItem::CreateAutoId();
  bar->Add(Sub("&File", List(Item("&New\tCtrl+N", 101, "FileNew"), Item("&Open...\tCtrl+O", 102, "FileOpen"),
                             Sub("&Recent Files", List(Item("&1 benzene.vt2", 111), Item("&2 caffeine.vt2", 112),
                                                       Item("&3 aspirin.mol", 113))),
                             Item("&Save\tCtrl+S", 103, "FileSave"), Item("-", 0, {}, kMfSeparator),
                             Item("&Print...\tCtrl+P", 104, "FilePrint"), Item("E&xport", 105, {}, kMfGrayed),
                             Item("-", 0, {}, kMfSeparator), Item("E&xit\tAlt+F4", 106))));
  bar->Add(Sub("&Edit", List(Item("&Undo\tCtrl+Z", 201, "EditUndo"), Item("&Redo\tCtrl+Y", 202, "EditRedo"),
                             Item("-", 0, {}, kMfSeparator), Item("Cu&t\tCtrl+X", 203, "EditCut"),
                             Item("&Copy\tCtrl+C", 204, "EditCopy"), Item("&Paste\tCtrl+V", 205, "EditPaste"),
                             Item("&Delete\tDel", 206, "EditDelete"))));
  bar->Add(Sub("&View", List(Item("Zoom &In\tCtrl++", 301, "ViewZoomIn"), Item("Zoom &Out\tCtrl+-", 302, "ViewZoomOut"),
                             Item("-", 0, {}, kMfSeparator), Item("&Rulers", 303, {}, kMfChecked),
                             Item("&Grid", 304, {}, kMfChecked), Item("&Status Line", 305))));
  bar->Add(Sub("&Structure", List(Item("&Clean Up\tCtrl+L", 401, "StructureRing"), Item("&Aromatize", 402))));
  bar->Add(Sub("&Options", List(Item("&Preferences...", 501))));
  bar->Add(Sub("&Help", List(Item("&Contents\tF1", 601), Item("&About Ventrolo", 602))));
  return bar;
}

void PaintPanel(ui::WindowHandle window) {
  const std::unique_ptr<TDeviceContext> dc = ui::CreateWindowContext(window);
  if (!dc) return;
  const TRect client = ui::ClientRect(window);
  const std::int32_t top = ui::MenuBarHeight(window);
  TDCPort port;
  port.BeginDraw(dc.get());
  const TRect panel{0, top, client.Right, client.Bottom};
  if (!TConcreteStyler::FillDialogBackground(*dc, panel)) TAppStyler::FillRectOnPort(&port, panel, StyleFaceColor());
  const TRect toolbar{0, top, client.Right, top + 30};
  TConcreteStyler::FillElement(*dc, toolbar, toolbar, kGradientVertical, kElementToolbar);
  TConcreteStyler::DrawBarGrip(*dc, {4, top + 4, 7, top + 26}, true);
  const char* icons[] = {"FileNew",   "FileOpen", "FileSave", "FilePrint",  "EditCut",     "EditCopy",
                         "EditPaste", "EditUndo", "EditRedo", "ViewZoomIn", "ViewZoomOut", "StructureRing"};
  std::int32_t x = 12;
  for (const char* icon : icons) {
    if (TQORImageListItem* glyph = SharedIcon(icon))
      glyph->DrawAt(*dc, {x, top + 3, x + 24, top + 27}, false, true, false);
    x += 26;
  }
  const TRect page{16, top + 44, client.Right - 150, client.Bottom - 16};
  TConcreteStyler::FillWorkspace(port, {page.Left - 6, page.Top - 6, page.Right + 6, page.Bottom + 6});
  TAppStyler::FillRectOnPort(&port, page, named_colors::kWhite);
  Draw3DRect(*dc, {page.Left - 1, page.Top - 1, page.Right, page.Bottom}, StyleShadowColor(), 1, StyleShadowColor());
  UseSystemGuiFont(port);
  port.Font().SetColor(StyleTextColor());
  port.TextOut(page.Left + 12, page.Top + 10, "Page 1 of 1");
  const std::int32_t side = client.Right - 128;
  const char* labels[] = {"Bond length", "Angle", "Grid step"};
  for (int i = 0; i < 3; ++i) {
    const std::int32_t y = top + 50 + i * 34;
    port.TextOut(side, y, labels[i]);
    TAppStyler::FillRectOnPort(&port, {side, y + 15, side + 80, y + 33}, named_colors::kWhite);
    Draw3DRectSunken(*dc, {side, y + 15, side + 80, y + 32});
    TConcreteStyler::DrawSpinButton(port, {side + 81, y + 15, side + 97, y + 24}, true, true, false);
    TConcreteStyler::DrawSpinButton(port, {side + 81, y + 24, side + 97, y + 33}, false, true, false);
  }
  for (int i = 0; i < 3; ++i) {
    const TRect tab{side + i * 36, client.Bottom - 40, side + i * 36 + 34, client.Bottom - 20};
    TConcreteStyler::Styler().DrawTab(*dc, tab, false, i == 2, i == 0, false);
  }
  port.EndDraw();
}

/// Makes a built-in look the program's look, as the look dialog does.
void ChooseLook(const std::string& name) {
  TOffice2007StyleParams set;
  set.LoadNamed(name, name == "Grey"   ? kGreyStyleResource
                      : name == "Blue" ? kBlueStyleResource
                                       : kDefaultStyleResource);
  TStyleDlgHelper helper;
  helper.EditedParams() = set;
  helper.EditedStylerParams().Kind = name == "System" ? TStylerKind::System : TStylerKind::Gradient;
  helper.Apply();
}

/// The window with the program's menus and the panel, shown and painted once.
ui::WindowHandle ShowShowcase(ui::Application& app) {
  ui::WindowSpec spec;
  spec.frame = ui::WindowFrame(ui::FrameKind::TopLevel,
                               {ui::FrameOption::Caption, ui::FrameOption::SizableFrame, ui::FrameOption::SystemMenu,
                                ui::FrameOption::MinimizeBox, ui::FrameOption::MaximizeBox});
  spec.text = "Ventrolo - look";
  spec.bounds = {40, 40, 40 + kShowcaseWidth, 40 + kShowcaseHeight};
  const ui::WindowHandle window = ui::CreateWindow(spec);
  struct Painter : ui::WindowEvents {
    explicit Painter(ui::WindowHandle shown) : window(shown) {}
    void PaintEvent(const ui::TPaintEvent&) override { PaintPanel(window); }
    bool CommandEvent(const ui::TCommandEvent& event) override {
      std::printf("command %u\n", static_cast<unsigned>(event.id));
      std::fflush(stdout);
      return true;
    }
    void LookChanged() override { ui::InvalidateWindow(window); }
    ui::WindowHandle window;
  };
  static Painter* painter = nullptr;
  delete painter;
  painter = new Painter(window);
  ui::SetWindowEvents(window, painter);
  SetWindowMenuTree(window, ShowcaseMenu());
  ui::ShowWindow(window, {.state = ui::ShowState::Normal});
  const auto until = std::chrono::steady_clock::now() + kShowTimeout;
  while (ui::RetainedImageOf(window) == nullptr && std::chrono::steady_clock::now() < until) app.HandleMessage();
  return window;
}

/// How many colours the picture holds: a drawn panel has its faces, frames, texts and icons.
std::size_t ColourCount(const TRasterImage& image) {
  std::set<TColor> colours;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) colours.insert(image.Pixel(x, y));
  return colours.size();
}

TEST(LookShowcase, EachBuiltInLookPaintsThePanelInItsOwnColours) {
  // VENTROLO_SHOWCASE_DIR keeps a picture of each look; VENTROLO_SHOWCASE_SECONDS then leaves the window on
  // the display (DISPLAY) for that long, to be looked at and driven by keyboard, in the look of VENTROLO_LOOK,
  // Chosen commands are printed.
  const char* seconds = std::getenv("VENTROLO_SHOWCASE_SECONDS");
  ui::Application& app = ui::Application::Initialize();
  TQORThemeMgr::Get();
  const ui::WindowHandle window = ShowShowcase(app);
  ASSERT_NE(ui::RetainedImageOf(window), nullptr) << "the window is shown";
  const char* folder = std::getenv("VENTROLO_SHOWCASE_DIR");
  std::map<std::string, TRasterImage> pictures;
  for (const std::string look : {"Default", "Grey", "Blue"}) {
    SCOPED_TRACE(look);
    const int refreshes = TQORThemeMgr::Get().Refreshes();
    ChooseLook(look);
    // The look's notice reaches the theme manager and the window once the caller has unwound.
    EXPECT_EQ(TQORThemeMgr::Get().Refreshes(), refreshes);
    app.ProcessMessages();
    EXPECT_EQ(TQORThemeMgr::Get().Refreshes(), refreshes + 1);
    PaintPanel(window);
    const TRasterImage& picture = pictures.emplace(look, *ui::RetainedImageOf(window)).first->second;
    EXPECT_GE(ColourCount(picture), kFewestPanelColours);
    if (folder != nullptr && *folder) picture.SavePng(std::filesystem::path(folder) / ("look_" + look + ".png"));
  }
  EXPECT_FALSE(pictures.at("Grey") == pictures.at("Blue")) << "the grey and the blue look paint alike";
  EXPECT_FALSE(pictures.at("Default") == pictures.at("Grey")) << "the default and the grey look paint alike";
  if (seconds != nullptr) {
    if (const char* look = std::getenv("VENTROLO_LOOK"); look && *look) ChooseLook(look);
    ui::InvalidateWindow(window);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    while (std::chrono::steady_clock::now() < until && ui::IsWindow(window)) app.HandleMessage();
    std::printf("refreshes %d\n", TQORThemeMgr::Get().Refreshes());
  }
  if (ui::IsWindow(window)) ui::DestroyWindow(window);
  TQORThemeMgr::Release();
}

}  // namespace
}  // namespace ventrolo
