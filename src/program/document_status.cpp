#include "program/document_status.h"

#include "controls/lines/line_control.h"
#include "controls/lines/status_line.h"

namespace ventrolo {
namespace {

/// The least widths of the fields, in average characters.
constexpr std::int32_t kPageFieldChars = 11;
constexpr std::int32_t kZoomFieldChars = 6;
constexpr std::int32_t kFormulaFieldChars = 24;

void SetField(TCommentControl& field, std::string& shown, std::string_view text) {
  if (shown == text) return;
  shown = text;
  field.SetComment(text);
}

}  // namespace

TDocumentStatusLine::TDocumentStatusLine(TWindow& parent) : help_(kReadyText) {
  line_ = new TStatusLine(&parent, TLinePlacement::Bottom);
  line_->CreateElement();
  helpField_ = MakeLineControl<TCommentControl>(line_, line_, kReadyText, std::uint16_t{0});
  helpField_->TextAlign = kAlignLeft | kAlignMiddle;
  line_->SetStretchControl(helpField_);
  formulaField_ = MakeLineControl<TCommentControl>(line_, line_, "", std::uint16_t{0});
  formulaField_->MinChars = kFormulaFieldChars;
  line_->InsertRight(0, formulaField_);
  zoomField_ = MakeLineControl<TCommentControl>(line_, line_, "", std::uint16_t{0});
  zoomField_->MinChars = kZoomFieldChars;
  line_->InsertRight(1, zoomField_);
  pageField_ = MakeLineControl<TCommentControl>(line_, line_, "", std::uint16_t{0});
  pageField_->MinChars = kPageFieldChars;
  line_->InsertRight(2, pageField_);
}

ui::WindowHandle TDocumentStatusLine::Window() const { return line_->Window(); }

void TDocumentStatusLine::ShowHelp(std::string_view text) {
  SetField(*helpField_, help_, text.empty() ? kReadyText : text);
}

void TDocumentStatusLine::ShowState(std::string_view page, std::string_view zoom, std::string_view formula) {
  SetField(*pageField_, page_, page);
  SetField(*zoomField_, zoom_, zoom);
  SetField(*formulaField_, formula_, formula);
}

}  // namespace ventrolo
