#include "program/document_status.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

#include "controls/panel/value_edit_control.h"
#include "platform/ui/text_codec.h"

namespace ventrolo {
namespace {

/// The least widths of the fields, in average characters.
constexpr int kPageFieldChars = 11;
constexpr int kZoomFieldChars = 5;
constexpr int kFormulaFieldChars = 24;

void SetField(QLabel& field, std::string& shown, std::string_view text) {
  if (shown == text) return;
  shown = text;
  field.setText(ui::detail::FromCodePage(text));
}

QLabel* MakeField(QStatusBar* bar, int chars) {
  auto* field = new QLabel(bar);
  field->setMinimumWidth(field->fontMetrics().averageCharWidth() * chars);
  return field;
}

}  // namespace

TDocumentStatusLine::TDocumentStatusLine(QWidget* parent) : help_(kReadyText) {
  bar_ = new QStatusBar(parent);
  bar_->setSizeGripEnabled(false);
  bar_->setAutoFillBackground(true);
  helpField_ = new QLabel(ui::detail::FromCodePage(kReadyText), bar_);
  bar_->addWidget(helpField_, 1);
  pageField_ = MakeField(bar_, kPageFieldChars);
  bar_->addPermanentWidget(pageField_);
  zoomField_ = std::make_unique<TValueEditControl>(
      bar_, zoomValue_,
      TValueEditControl::TCallbacks{.changed =
                                        [this] {
                                          if (OnZoomChosen) OnZoomChosen(static_cast<std::int32_t>(zoomValue_.Value()));
                                        },
                                    .finished =
                                        [this] {
                                          if (OnFinished) OnFinished();
                                        }});
  QWidget* zoom = zoomField_->Box().Widget();
  zoom->setFixedWidth(zoomField_->Box().WidthForChars(kZoomFieldChars));
  bar_->addPermanentWidget(zoom);
  formulaField_ = MakeField(bar_, kFormulaFieldChars);
  bar_->addPermanentWidget(formulaField_);
}

TDocumentStatusLine::~TDocumentStatusLine() {
  // The zoom field's widget is the bar's child; the field goes first, while the bar is whole.
  zoomField_.reset();
  delete bar_;
}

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
