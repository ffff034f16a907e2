#include "document/pages/info_port.h"

#include "graphics/device_font.h"
#include "ports/text/form_text.h"

namespace ventrolo {
namespace {

constexpr std::string_view kFallbackFace = "Arial";

}  // namespace

TGraphInfoPort::TGraphInfoPort(std::int32_t resolution)
    : resolution_(resolution), formText_(std::make_unique<TFormText>()) {
  AddFlags(kPortMeasuring);
}

TGraphInfoPort::~TGraphInfoPort() = default;

void TGraphInfoPort::BeginFormText() {
  if (inFormText_) return;
  inFormText_ = true;
  savedFont_ = Font().Info();
  formText_->Clear();
}

void TGraphInfoPort::EndFormText() {
  if (!inFormText_) return;
  inFormText_ = false;
  Font().SetInfo(savedFont_);
  formText_->Finish();
}

void TGraphInfoPort::ClearFormText() {
  if (inFormText_) EndFormText();
  formText_->Clear();
}

void TGraphInfoPort::GetFormTextExtent(TRect& rect) { formText_->GetExtent(rect); }

void TGraphInfoPort::WriteText(std::string_view text) {
  if (inFormText_) formText_->AddRun(text, Font());
}

void TGraphInfoPort::LayoutText(std::uint8_t align, std::int32_t width, std::string_view break_chars) {
  if (!inFormText_) formText_->Format(align, width, break_chars);
}

void TGraphInfoPort::NewLine() {
  if (inFormText_) formText_->AddParagraph(Font());
}

void TGraphInfoPort::RealizeFont() {
  TPortFont& font = Font();
  std::shared_ptr<const TDeviceFont> device = TDeviceFont::Create(font.GetLogFont());
  if (!font.ReadTextMetrics(*device)) {
    font.SetName(kFallbackFace);
    device = TDeviceFont::Create(font.GetLogFont());
    font.ReadTextMetrics(*device);
  }
  font.ReadCharWidths(*device);
  font.SetChanged(false);
}

}  // namespace ventrolo
