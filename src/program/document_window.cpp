#include "program/document_window.h"

#include <algorithm>

#include "app/drawing/ventrolo_handle.h"
#include "app/frame/menu_resources.h"
#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "platform/graphics/colors.h"

namespace ventrolo {
namespace {

constexpr TColor kDeskColour = RGBColor(150, 150, 150);
constexpr TColor kPageColour = RGBColor(255, 255, 255);
constexpr TColor kPageEdgeColour = RGBColor(90, 90, 90);
/// An A4 page, its height over its width in thousandths.
constexpr std::int32_t kPageAspect = 1414;
constexpr std::int32_t kDeskMargin = 24;

}  // namespace

std::unique_ptr<TGraphDocument> ReadDocumentFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw EFail("{} is no file that can be read", path.string());
  TDosStream stream(path, FileOpenMode::Read);
  if (!stream.IsOK()) throw EFail("{} cannot be opened for reading", path.string());
  std::unique_ptr<TGraphDocument> document = TGraphDocument::Load(path.filename().string(), stream);
  if (!document) throw EFail("{} holds no document of this program", path.string());
  document->SetFileName(path.string());
  return document;
}

TDocumentWindow::TDocumentWindow(TBaseMainWindow* parent, std::int32_t number)
    : TBaseToolWindow(parent), document_(TGraphDocument::Create(number)) {
  LoadMenuAndKeys();
}

TDocumentWindow::TDocumentWindow(TBaseMainWindow* parent, std::unique_ptr<TGraphDocument> document,
                                 std::filesystem::path path)
    : TBaseToolWindow(parent), document_(std::move(document)), path_(std::move(path)) {
  LoadMenuAndKeys();
}

void TDocumentWindow::LoadMenuAndKeys() {
  SetMenu(LoadMenuResource(kDocumentMenuId));
  SetAccelerators(LoadAcceleratorResource(kDocumentKeysId));
}

std::string TDocumentWindow::GetKindName() const { return std::string(kVentroloToolKind); }

std::string TDocumentWindow::GetCaptionSuffix() const {
  if (!path_.empty()) return path_.filename().string();
  return std::filesystem::path(document_->FileName()).filename().string();
}

bool TDocumentWindow::IsPristine() const { return path_.empty() && !document_->Modified(); }

void TDocumentWindow::Paint(TDeviceContext& dc, TPaintInfo& info) {
  const TRect client = ui::ClientRect(HandleIfAllocated());
  dc.SetBrush(TDeviceBrush{.Color = kDeskColour});
  dc.FillRect(client);
  const std::int32_t height = std::max(0, client.Height() - 2 * kDeskMargin);
  const std::int32_t width = std::min(client.Width() - 2 * kDeskMargin, height * 1000 / kPageAspect);
  if (width <= 0 || height <= 0) return;
  const std::int32_t left = client.Left + (client.Width() - width) / 2;
  const TRect page{left, client.Top + kDeskMargin, left + width, client.Top + kDeskMargin + width * kPageAspect / 1000};
  dc.SetPen(TDevicePen{.Color = kPageEdgeColour});
  dc.SetBrush(TDeviceBrush{.Color = kPageColour});
  dc.Rectangle(page);
  (void)info;
}

}  // namespace ventrolo
