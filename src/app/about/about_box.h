// The windows that show what the program is: the logo window, which is both the start-up splash (a framed
// popup in the middle of the screen) and the picture inside the about box; the about box itself, with a
// button that shows a report of the program's files and the system; and the technical about box, which
// names the program file, its version, date and size and computes its CRC on request.
//
// The logo is the program's own picture (an SVG resource) with the title, version and copyright drawn over
// it. An edition data file can give the logo another title and text.
#pragma once

#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/frame/base_app.h"
#include "base/geometry.h"
#include "graphics/raster_image.h"
#include "owl/window.h"

namespace ventrolo {

/// The logo's size in pixels.
inline constexpr int kLogoWidth = 600;
inline constexpr int kLogoHeight = 331;

/// What the logo shows. Code page 1252, as every text.
struct TLogoTexts {
  /// The part after the last "/" is drawn as the name.
  std::string title;
  std::string text;
  std::string description;
  std::string legalText;
  /// The area that opens the maker's web site; empty for none.
  TRect link;
};

/// Draws the logo over the whole of the client area.
void PaintLogo(TDeviceContext& dc, const TRect& client, const TLogoTexts& logo);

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

/// The about box: the logo (an edition's, when its data file can be read), System Information and Notice.
/// The splash number is the logo library's to draw; the program's own logo shows none.
class TAboutDialog {
 public:
  TAboutDialog(QWidget* owner, std::string_view title, std::string_view splashText, std::int32_t splashNumber,
               std::filesystem::path editionFile = {});

  /// The logo as the box shows it, and what it shows.
  const TRasterImage& Logo() const { return logo_; }
  const TLogoTexts& LogoTexts() const { return texts_; }
  void Execute() const;

 private:
  QPointer<QWidget> owner_;
  TLogoTexts texts_;
  TRasterImage logo_;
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
