#include "controls/lines/line_value_edit.h"

#include <algorithm>

#include "controls/lines/status_line.h"
#include "ports/port/dc_port.h"
#include "screen/look/look_colors.h"

namespace ventrolo {

namespace {
/// Room left of the caption, and between the caption and the edit.
constexpr std::int32_t kEditOffset = 3;
constexpr std::int32_t kEditFrame = 4;
}  // namespace

TSLValueEdit::TSLValueEdit(Control* parent, TStatusLine* line, std::string_view caption, TPanelValue& model, int chars)
    : TSLControl(parent, line), caption_(caption), model_(model), chars_(chars) {
  if (line) line->InitFont(*Port);
  TextAlign = kAlignLeft | kAlignMiddle;
}

TSLValueEdit::~TSLValueEdit() = default;

const MessageClass& TSLValueEdit::StaticClass() {
  static const MessageClass kClass("TSLValueEdit", &TSLControl::StaticClass());
  return kClass;
}

void TSLValueEdit::SetupWindow() {
  TSLControl::SetupWindow();
  TValueEditControl::TCallbacks callbacks;
  callbacks.changed = [this] {
    if (OnChanged) OnChanged();
  };
  callbacks.finished = [this] {
    if (OnFinished) OnFinished();
  };
  edit_ = std::make_unique<TValueEditControl>(HandleIfAllocated(), model_, std::move(callbacks));
  PlaceEdit();
}

void TSLValueEdit::ShowValue() {
  if (edit_) edit_->ShowValue();
}

std::int32_t TSLValueEdit::CaptionWidth() { return caption_.empty() ? 0 : Port->Font().TextWidth(caption_); }

std::int32_t TSLValueEdit::GetWidth() {
  const std::int32_t edit = edit_ ? edit_->Box().WidthForChars(chars_) : Port->Font().AveCharWidth() * chars_;
  return kEditOffset + 2 + CaptionWidth() + edit;
}

std::int32_t TSLValueEdit::GetHeight() {
  const std::int32_t text = Line ? Line->TextHeight() : Port->Font().Height();
  return edit_ ? std::max(text, edit_->Box().PreferredHeight() + kEditFrame) : text;
}

void TSLValueEdit::PaintContent() {
  if (caption_.empty()) return;
  TRect r = ContentRect();
  Port->Font().SetColor(StyleTextColor());
  Port->TextInRect(r, caption_, TextAlign);
}

void TSLValueEdit::EnableControl(bool enable) {
  if (edit_) edit_->Box().SetEnabled(enable);
}

void TSLValueEdit::SizeEvent(const ui::TSizeEvent& event) {
  TSLControl::SizeEvent(event);
  PlaceEdit();
}

void TSLValueEdit::PlaceEdit() {
  if (!edit_ || !Window()) return;
  const TRect client = ui::ClientRect(Window());
  const std::int32_t x = kEditOffset + CaptionWidth();
  const std::int32_t height = std::min(edit_->Box().PreferredHeight(), client.Height());
  const std::int32_t y = client.Top + (client.Height() - height) / 2;
  edit_->Box().SetBounds(TRect{x, y, x + edit_->Box().WidthForChars(chars_), y + height});
}

}  // namespace ventrolo
