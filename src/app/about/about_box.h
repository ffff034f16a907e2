// The windows that show what the program is: the logo window, which is both the start-up splash (a framed
// popup in the middle of the screen) and the picture inside the about box; the about box itself, with a
// button that shows a report of the program's files and the system; and the technical about box, which
// names the program file, its version, date and size and computes its CRC on request.
//
// The logo is the program's own picture (an SVG resource) with the title, version and copyright drawn over
// it. An edition data file can give the logo another title and text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/frame/base_app.h"
#include "base/geometry.h"
#include "owl/base_dialogs.h"
#include "owl/window.h"

namespace ventrolo {

/// The logo's size in pixels.
inline constexpr int kLogoWidth = 600;
inline constexpr int kLogoHeight = 331;
/// The about box's template and its controls.
inline constexpr std::uint16_t kAboutTemplate = 1131;
inline constexpr std::int32_t kAboutLogoPlace = 204;
inline constexpr std::int32_t kAboutMessageButton = 207;
inline constexpr std::int32_t kAboutInfoButton = 209;

/// An edition data file: one block of the stream format holding Title, Number1, Text1, Text2, Number2.
struct TSpecialEditionData {
  /// Raises EFail when the file cannot be read whole.
  explicit TSpecialEditionData(const std::filesystem::path& file);
  std::string Title;
  std::int32_t Number1 = 0;
  std::string Text1;
  std::string Text2;
  std::int32_t Number2 = 0;
};

class TSplashWindow : public TWindow {
 public:
  /// Without a parent a framed popup centred on the screen; with one a child at its top-left corner.
  TSplashWindow(std::string_view title, std::string_view text, std::int32_t number, Control* parent);
  /// The title and text of the edition data file (relative to the program folder); raises EFail when it
  /// cannot be read. Its logo has no link to the web site.
  static std::unique_ptr<TSplashWindow> CreateWithEdition(const std::filesystem::path& file, Control* parent);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;
  bool PointerEvent(const ui::TPointerEvent& event) override;

  /// The area that opens the maker's web site; empty for an edition's logo.
  const TRect& LinkRect() const { return linkRect_; }

 private:
  void Place(bool child);

  std::string title_;
  std::string text_;
  std::int32_t number_ = 0;
  std::string legalText_;
  std::string description_;
  TRect linkRect_;
};

/// The program's own icon as SVG text; empty when the resources hold none.
std::string ProgramIconSvg();

/// The splash of the program's start, made from the application object's request.
std::unique_ptr<ui::Form> MakeProgramSplash(const TSplashRequest& request);

class TAboutDialog : public TBaseDialog {
 public:
  TAboutDialog(Control* owner, std::string_view title, std::string_view splashText, std::int32_t splashNumber,
               std::filesystem::path editionFile = {});
  void SetupWindow() override;

  TSplashWindow* Logo() const { return logo_; }

 private:
  void MakeLogo();
  void FitToLogo();
  void OnMessageButton();
  void OnInfoButton();

  std::string title_;
  std::string splashText_;
  std::int32_t splashNumber_ = 0;
  std::filesystem::path editionFile_;
  TSplashWindow* logo_ = nullptr;
};

/// The technical about box: the program file's report, and a button that tells its CRC.
void ShowTechAbout(ui::Control* owner);

/// The report text of the technical about box: file name, version line, edition and build, date, size.
std::string TechAboutText(const std::filesystem::path& program);
/// The CRC steps over the whole file from 0xFFFFFFFF, not inverted at the end; 0 when it cannot be read.
std::uint32_t FileCrc32(const std::filesystem::path& file);
/// The trailing number of a text: digits and "-" from the end, blanks, tabs and full stops skipped before it.
std::string TrailingNumberText(std::string_view text);
/// The report of the information button: the program's files, then the system.
std::string ProgramModulesText();
std::string SystemInfoText();

}  // namespace ventrolo
