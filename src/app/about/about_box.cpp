#include "app/about/about_box.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QWidget>
#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

#include "app/macro/macro_runner.h"
#include "app/shell/mail.h"
#include "app/shell/shell_open.h"
#include "base/buf_stream.h"
#include "base/crc.h"
#include "base/exceptions.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/version_texts.h"
#include "graphics/colors.h"
#include "graphics/device_font.h"
#include "graphics/raster_context.h"
#include "graphics/svg_image.h"
#include "owl/message_box.h"
#include "owl/owl_messages.h"
#include "owl/window_handles.h"
#include "owl/window_state.h"
#include "platform/ui/about_dialog.h"
#include "platform/ui/cursors.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/geometry.h"
#include "platform/ui/report_dialog.h"
#include "platform/ui/window_modality.h"
#include "ports/port/dc_port.h"
#include "system/folders.h"
#include "system/resources.h"
#include "system/system_info.h"

namespace ventrolo {
namespace {

constexpr std::size_t kEditionBufferSize = 32768;
constexpr std::size_t kCrcBufferSize = 4096;
constexpr std::size_t kCrcChunk = 2049;
constexpr TRect kWebLinkRect{50, 141, 205, 167};
constexpr std::string_view kLogoResource = "LOGO";
constexpr std::string_view kProgramIconResource = "VENTROLO";
constexpr std::string_view kEditionLabel = "Desktop Edition";
constexpr std::string_view kBuildTag = "x86-64 Linux";
constexpr std::string_view kAboutTitle = "About Ventrolo";

constexpr std::string_view kMessageCaption = "Notice";
constexpr std::string_view kMessageText =
    "Ventrolo is free to use for teaching and research. Reports of faults and wishes are welcome through "
    "\"Report a Bug\" in the Help menu.";
constexpr std::string_view kInfoCaption = "System Information";
constexpr std::string_view kInfoIntro = "Please include this report when you write to us about a fault.\r\n\r\n";
constexpr std::string_view kInfoBody = "Program files:\r\n%m\r\n\r\nSystem:\r\n%s";
constexpr std::string_view kSystemTemplate = "%o\r\nMemory: %m MB\r\nFree space: %d\r\nTemporary files: %t";
constexpr std::string_view kModuleLine = "%n  %v  %d";
constexpr std::string_view kNoVersion = "(no version)";
constexpr std::array<std::int32_t, 2> kInfoCodes{mbc::kOk, mbc::kInformation};
constexpr std::array<std::int32_t, 2> kNoticeCodes{mbc::kOk, mbc::kInformation};

constexpr TColor kBandShadow = RGBColor(0x80, 0x00, 0x00);
constexpr TColor kBandColor = RGBColor(0xFF, 0x00, 0x00);
constexpr TColor kTitleColor = RGBColor(0x2B, 0x57, 0x97);
constexpr TColor kTextColor = RGBColor(0x40, 0x40, 0x40);
constexpr TColor kPaper = RGBColor(0xFF, 0xFF, 0xFF);
constexpr TColor kRule = RGBColor(0xC8, 0xD4, 0xE6);

std::string LogoSvg() {
  if (const auto svg = sys::FindResource(sys::kResourceData, kLogoResource)) return std::string(*svg);
  return ProgramIconSvg();
}

/// Draws text centred in the band, shrunk to fit: once in the shadow colour, once a pixel inside.
void DrawBanner(TDeviceContext& dc, int width, std::string_view message) {
  TRect band{100, 35, width - 100, 65};
  int height = -32;
  auto font = TDeviceFont::Create(TFontRequest{.Height = height, .Weight = kFontWeightBold, .Face = "Arial"});
  const int available = band.Width() - 20;
  if (const int textWidth = font->TextWidth(message); textWidth > available && textWidth > 0) {
    height = static_cast<int>(TrueRound(static_cast<double>(height) * available / textWidth));
    font = TDeviceFont::Create(TFontRequest{.Height = height, .Weight = kFontWeightBold, .Face = "Arial"});
  }
  dc.SetFont(font);
  const int textWidth = font->TextWidth(message);
  for (const auto& [inset, color] : {std::pair{0, kBandShadow}, std::pair{1, kBandColor}}) {
    const TRect r{band.Left + inset, band.Top + inset, band.Right - inset, band.Bottom - inset};
    dc.SetTextColor(color);
    dc.DrawText({r.Left + (r.Width() - textWidth) / 2, r.Top + (r.Height() + height) / 2}, message);
  }
}

/// The text with its blanks made non-breaking (code page 1252), so that a wrapped line never splits it.
std::string KeptTogether(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '\xA0');
  return text;
}

std::string ModuleLine(const std::filesystem::path& file) {
  std::string version = GetFileVersionTextLong(file, false);
  if (version.empty()) version = std::string(kNoVersion);
  const std::string name = file.filename().string();
  // A long line wraps between its parts, never inside a version or a date.
  version = KeptTogether(std::move(version));
  const std::string date = KeptTogether(GetFileDateText(file, false));
  const std::array<StringPair, 3> pairs{StringPair{"%n", name}, StringPair{"%v", version}, StringPair{"%d", date}};
  return ReplaceStrPairs(kModuleLine, pairs);
}

std::string FreeSpaceText() {
  std::string text;
  std::set<std::string> seen;
  for (const std::filesystem::path& folder : {sys::DataFolder().parent_path(), sys::SystemTempFolder()}) {
    struct statvfs info {};
    if (folder.empty() || statvfs(folder.c_str(), &info) != 0) continue;
    if (!seen.insert(std::to_string(info.f_fsid)).second) continue;
    const std::uint64_t megabytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize / 1024 / 1024;
    if (!text.empty()) text += ", ";
    text += fmt::format("{} {} MB", folder.string(), megabytes);
  }
  return text;
}

}  // namespace

// ---- Edition data ------------------------------------------------------------------------------------------

TSpecialEditionData::TSpecialEditionData(const std::filesystem::path& file) {
  try {
    TBufStream stream(file, FileOpenMode::Read, kEditionBufferSize);
    if (stream.Status() == 0) {
      stream.BeginReadBlock();
      Title = stream.ReadStr();
      Number1 = stream.ReadLong();
      Text1 = stream.ReadStr();
      Text2 = stream.ReadStr();
      Number2 = stream.ReadLong();
      stream.EndReadBlock();
    }
    if (stream.Status() == 0) return;
  } catch (const EQORException&) {
  }
  RaiseFail("The edition data file " + file.string() + " cannot be read.");
}

std::string ProgramIconSvg() {
  const auto icon = sys::FindResource(sys::kResourceIcon, kProgramIconResource);
  return icon ? std::string(*icon) : std::string();
}

// ---- Logo window -------------------------------------------------------------------------------------------

TSplashWindow::TSplashWindow(std::string_view title, std::string_view text, std::int32_t number, Control* parent)
    : TWindow(parent, title), title_(title), text_(text), number_(number), linkRect_(kWebLinkRect) {
  description_ = GetModuleVersionDescription(&legalText_);
  Place(parent != nullptr);
}

std::unique_ptr<TSplashWindow> TSplashWindow::CreateWithEdition(const std::filesystem::path& file, Control* parent) {
  const TSpecialEditionData data(GetAppDir() / file);
  auto window = std::make_unique<TSplashWindow>(data.Title, data.Text2, data.Number2, parent);
  window->linkRect_ = {};
  return window;
}

void TSplashWindow::Place(bool child) {
  if (child) {
    // Inside the about box: without the child style the logo would be a window of its own elsewhere.
    SetStyle(ui::WindowFrame(ui::FrameKind::Child, {ui::FrameOption::Visible}));
    SetBounds(ui::RectOfSize(0, 0, kLogoWidth, kLogoHeight));
    return;
  }
  SetBorder(ui::BorderStyle::None);
  const int width = kLogoWidth + 2;
  const int height = kLogoHeight + 2;
  const int left = ui::SystemMetric(ui::SystemMetricId::ScreenWidth) / 2 - kLogoWidth / 2;
  const int top = ui::SystemMetric(ui::SystemMetricId::ScreenHeight) / 2 - kLogoHeight / 2;
  SetBounds(ui::RectOfSize(left, top, width, height));
}

const MessageClass& TSplashWindow::StaticClass() {
  static const MessageClass kClass("TSplashWindow", &TWindow::StaticClass());
  return kClass;
}

void PaintLogo(TDeviceContext& dc, const TRect& client, const TLogoTexts& logo) {
  dc.SetAntialiasing(true);
  dc.SetPen(TDevicePen{.Color = kTitleColor});
  dc.SetBrush(TDeviceBrush{.Color = kPaper});
  dc.Rectangle(client);
  const std::string svg = LogoSvg();
  constexpr int kMarkSize = 112;
  constexpr int kMarkLeft = 71;
  constexpr int kMarkTop = 22;
  // Blits take device pixels: the mark is rendered at the size it covers on the device, sharp at any ratio.
  const TRect markRect = DeviceRectOf(dc, ui::RectOfSize(kMarkLeft, kMarkTop, kMarkSize, kMarkSize));
  if (const auto mark = svg.empty() ? std::nullopt : RenderSvg(svg, markRect.Width(), markRect.Height())) {
    dc.Blit(markRect, *mark, {0, 0});
  } else {
    DrawBanner(dc, client.Width(), "The program's logo is not available.");
  }
  constexpr int kTextLeft = 215;
  dc.SetTextColor(kTitleColor);
  dc.SetFont(TDeviceFont::Create(TFontRequest{.Height = -44, .Weight = kFontWeightBold, .Face = "Arial"}));
  const std::string name =
      logo.title.rfind('/') != std::string::npos ? logo.title.substr(logo.title.rfind('/') + 1) : logo.title;
  dc.DrawText({kTextLeft, 40}, name);
  dc.SetTextColor(kTextColor);
  dc.SetFont(TDeviceFont::Create(TFontRequest{.Height = -15, .Face = "Arial"}));
  dc.DrawText({kTextLeft, 100}, "Chemical structures, reactions and documents");
  dc.DrawText({kTextLeft, 124}, logo.description);
  if (!logo.text.empty()) dc.DrawText({kTextLeft, 148}, logo.text);
  dc.SetPen(TDevicePen{.Color = kRule});
  dc.MoveTo({kTextLeft, 236});
  dc.LineTo({client.Width() - 32, 236});
  dc.SetFont(TDeviceFont::Create(TFontRequest{.Height = -12, .Face = "Arial"}));
  dc.DrawText({kTextLeft, 248}, logo.legalText);
  if (!logo.link.IsEmpty()) {
    dc.SetTextColor(kTitleColor);
    // The web address stands in the area that opens it.
    dc.DrawText({logo.link.Left + 10, logo.link.Top + 6}, MakerWebAddress());
  }
}

void TSplashWindow::Paint(TDeviceContext& dc, TPaintInfo&) {
  PaintLogo(dc, ui::ClientRect(HandleIfAllocated()),
            {.title = title_, .text = text_, .description = description_, .legalText = legalText_, .link = linkRect_});
}

bool TSplashWindow::PointerEvent(const ui::TPointerEvent& event) {
  if (event.IsPress(ui::kLeftButton)) {
    if (linkRect_.Contains(event.point)) ShellOpen(MakerWebAddress());
    return true;
  }
  if (event.action != ui::PointerAction::Move) return TWindow::PointerEvent(event);
  // The pointer says where a click opens the web address.
  const ui::CursorShape shape =
      linkRect_.Contains(event.point) ? ui::CursorShape::PointingHand : ui::CursorShape::Arrow;
  if (HandleAllocated() && ui::WindowCursor(HandleIfAllocated()) != shape) {
    ui::SetWindowCursor(HandleIfAllocated(), shape);
  }
  return true;
}

std::unique_ptr<ui::Form> MakeProgramSplash(const TSplashRequest& request) {
  std::unique_ptr<TSplashWindow> splash;
  if (!request.EditionFile.empty()) {
    try {
      splash = TSplashWindow::CreateWithEdition(request.EditionFile, nullptr);
    } catch (const EFail&) {
      splash.reset();
    }
  }
  if (!splash) splash = std::make_unique<TSplashWindow>(request.Title, request.Text, request.Value, nullptr);
  splash->CreateElement();
  return splash;
}

// ---- About box ---------------------------------------------------------------------------------------------

TAboutDialog::TAboutDialog(QWidget* owner, std::string_view title, std::string_view splashText,
                           std::int32_t /*splashNumber*/, std::filesystem::path editionFile)
    : owner_(owner), logo_(kLogoWidth, kLogoHeight) {
  std::string legalText;
  texts_.description = GetModuleVersionDescription(&legalText);
  texts_.legalText = std::move(legalText);
  texts_.title = title;
  texts_.text = splashText;
  texts_.link = kWebLinkRect;
  if (!editionFile.empty()) {
    try {
      const TSpecialEditionData data(GetAppDir() / editionFile);
      texts_.title = data.Title;
      texts_.text = data.Text2;
      texts_.link = {};
    } catch (const EFail&) {
      // Without its edition data the box shows the program's own logo.
    }
  }
  const std::unique_ptr<TDeviceContext> dc = CreateRasterContext(logo_);
  PaintLogo(*dc, ui::RectOfSize(0, 0, kLogoWidth, kLogoHeight), texts_);
}

void TAboutDialog::Execute() const {
  ui::RunAboutBox(owner_,
                  {.title = std::string(kAboutTitle),
                   .logo = logo_,
                   .link = texts_.link,
                   .openLink = [] { ShellOpen(MakerWebAddress()); },
                   .notice = [] { MsgBoxNoOwner(kMessageText, kMessageCaption, kNoticeCodes); },
                   .systemInformation =
                       [] {
                         const std::string modules = ProgramModulesText();
                         const std::string system = SystemInfoText();
                         const std::array<StringPair, 2> pairs{StringPair{"%m", modules}, StringPair{"%s", system}};
                         MsgBoxNoOwner(std::string(kInfoIntro) + ReplaceStrPairs(kInfoBody, pairs), kInfoCaption,
                                       kInfoCodes);
                       }});
}

// ---- Technical about box -----------------------------------------------------------------------------------

void ShowTechAbout(ui::Control* owner) {
  const std::filesystem::path program = GetModuleLongName();
  ui::BeforeModalHook();
  ui::RunReportDialog(
      WindowWidgetOf(owner),
      {.title = "Technical Information", .text = TechAboutText(program), .actionCaption = "&CRC", .action = [program] {
         const std::string text = fmt::format("CRC of {} = ${:08X}", program.string(), FileCrc32(program));
         MsgBoxAsMessageBox({}, text, "CRC", 0);
       }});
}

std::string TechAboutText(const std::filesystem::path& program) {
  const std::int64_t size = FileSizeByName(program);
  return UpStr(program.filename().string()) + "\r\n" + GetModuleVersionDescription() + "\r\n" +
         std::string(kEditionLabel) + " (" + std::string(kBuildTag) + ")\r\n" + GetModuleDateShort() + " \r\n" +
         (size >= 0 ? std::to_string(size) + " Bytes" : std::string("???"));
}

std::uint32_t FileCrc32(const std::filesystem::path& file) {
  try {
    TBufStream stream(file, FileOpenMode::Read, kCrcBufferSize);
    if (stream.Status() != 0) return 0;
    std::uint32_t crc = kCrc32Start;
    auto remaining = static_cast<std::uint64_t>(stream.GetSize());
    std::string chunk;
    while (remaining > 0) {
      const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kCrcChunk, remaining));
      chunk.resize(count);
      stream.Read(chunk.data(), count);
      if (stream.Status() != 0) return 0;
      for (const char byte : chunk) crc = Crc32Step(static_cast<std::uint8_t>(byte), crc);
      remaining -= count;
    }
    return crc;
  } catch (const EQORException&) {
    return 0;
  }
}

std::string TrailingNumberText(std::string_view text) {
  std::string number;
  for (auto it = text.rbegin(); it != text.rend(); ++it) {
    const char c = *it;
    if ((c >= '0' && c <= '9') || c == '-') {
      number.insert(number.begin(), c);
    } else if ((c == '\t' || c == ' ' || c == '.') && number.empty()) {
      continue;
    } else {
      break;
    }
  }
  return number;
}

std::string ProgramModulesText() {
  const std::filesystem::path folder = GetAppDir();
  const std::filesystem::path running = GetModuleLongName().filename();
  std::set<std::string> lines;
  std::error_code error;
  // The program, its macro interpreter and its libraries; other programs that share the folder are not its own.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& file = entry.path();
    const bool own = file.filename() == running || file.filename() == kMacroInterpreterFile;
    if ((own && entry.is_regular_file(error)) || file.extension() == ".so") lines.insert(ModuleLine(file));
  }
  std::string text = (folder / "").string();
  for (const std::string& line : lines) text += "\r\n" + line;
  return text;
}

std::string SystemInfoText() {
  const auto pages = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES));
  const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGE_SIZE));
  // The pairs only point at their texts, which must outlive the replacement.
  const std::string system = sys::OperatingSystemName();
  const std::string memory = std::to_string((pages * pageSize) >> 20);
  const std::string drives = FreeSpaceText();
  const std::string temp = GetTempDir().string();
  const std::array<StringPair, 4> pairs{StringPair{"%o", system}, StringPair{"%m", memory}, StringPair{"%d", drives},
                                        StringPair{"%t", temp}};
  return ReplaceStrPairs(kSystemTemplate, pairs);
}

}  // namespace ventrolo
