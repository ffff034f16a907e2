#include "program/document_status.h"

#include "controls/lines/line_control.h"
#include "controls/lines/line_value_edit.h"
#include "controls/lines/status_line.h"

namespace ventrolo {
namespace {

/// The least widths of the fields, in average characters.
constexpr std::int32_t kPageFieldChars = 11;
constexpr std::int32_t kZoomFieldChars = 5;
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
  zoomField_ = MakeLineControl<TSLValueEdit>(line_, line_, "", zoomValue_, kZoomFieldChars);
  zoomField_->OnChanged = [this] {
    if (OnZoomChosen) OnZoomChosen(static_cast<std::int32_t>(zoomValue_.Value()));
  };
  zoomField_->OnFinished = [this] {
    if (OnFinished) OnFinished();
  };
  line_->InsertRight(1, zoomField_);
  pageField_ = MakeLineControl<TCommentControl>(line_, line_, "", std::uint16_t{0});
  pageField_->MinChars = kPageFieldChars;
  line_->InsertRight(2, pageField_);
}

ui::WindowHandle TDocumentStatusLine::Window() const { return line_->Window(); }

void TDocumentStatusLine::ShowHelp(std::string_view text) {
  SetField(*helpField_, help_, text.empty() ? kReadyText : text);
}

void TDocumentStatusLine::ShowState(std::string_view page, std::int32_t zoom, std::string_view formula) {
  SetField(*pageField_, page_, page);
  // A zoom that changed elsewhere (the wheel, a command) replaces what the field shows; typing in the field
  // stands while the zoom stays.
  if (zoomValue_.Value() != static_cast<float>(zoom) || zoomValue_.Committed().empty()) {
    zoomValue_.SetValue(static_cast<float>(zoom));
  }
  zoom_ = zoomValue_.Committed();
  zoomField_->ShowValue();
  SetField(*formulaField_, formula_, formula);
}

}  // namespace ventrolo
