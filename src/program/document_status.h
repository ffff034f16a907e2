// The status line of a document window: the help line of the command under the mouse on the left, and on
// the right the page, the zoom, and the formula and weight of the selection or the page.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "controls/panel/value_models.h"

class QLabel;
class QStatusBar;
class QWidget;

namespace ventrolo {

class TValueEditControl;

class TDocumentStatusLine {
 public:
  /// Makes the line as a child of the window's widget; the caller places it.
  explicit TDocumentStatusLine(QWidget* parent);
  ~TDocumentStatusLine();

  QStatusBar* Bar() const { return bar_; }
  void ShowHelp(std::string_view text);
  /// Sets the fields; a field whose text did not change is left alone. The zoom is in percent.
  void ShowState(std::string_view page, std::int32_t zoom, std::string_view formula);
  /// The zoom that the user typed or stepped in the zoom field, in percent.
  std::function<void(std::int32_t)> OnZoomChosen;
  /// The user is done with a field of the line: the focus may go back to the page.
  std::function<void()> OnFinished;
  TValueEditControl* ZoomField() const { return zoomField_.get(); }
  const std::string& Help() const { return help_; }
  const std::string& Page() const { return page_; }
  const std::string& Zoom() const { return zoom_; }
  const std::string& Formula() const { return formula_; }

 private:
  QStatusBar* bar_ = nullptr;
  QLabel* helpField_ = nullptr;
  QLabel* pageField_ = nullptr;
  /// The zoom field's value, 10 % to 500 % in steps of 10 %.
  TLengthValue zoomValue_{LengthUnit::Percent, 10.0f, 500.0f, 10.0f};
  std::unique_ptr<TValueEditControl> zoomField_;
  QLabel* formulaField_ = nullptr;
  std::string help_;
  std::string page_;
  std::string zoom_;
  std::string formula_;
};

/// What the help field shows when no command is pointed at.
inline constexpr std::string_view kReadyText = "Ready";

}  // namespace ventrolo
