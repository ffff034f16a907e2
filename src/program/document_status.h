// The status line of a document window: the help line of the command under the mouse on the left, and on
// the right the page, the zoom, and the formula and weight of the selection or the page.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/window.h"

namespace ventrolo {

class TCommentControl;
class TStatusLine;
class TWindow;

class TDocumentStatusLine {
 public:
  /// Makes the line at the bottom of the parent, whose window must exist.
  explicit TDocumentStatusLine(TWindow& parent);

  ui::WindowHandle Window() const;
  TStatusLine* Line() const { return line_; }
  void ShowHelp(std::string_view text);
  /// Sets the fields; a field whose text did not change is left alone.
  void ShowState(std::string_view page, std::string_view zoom, std::string_view formula);
  const std::string& Help() const { return help_; }
  const std::string& Page() const { return page_; }
  const std::string& Zoom() const { return zoom_; }
  const std::string& Formula() const { return formula_; }

 private:
  TStatusLine* line_ = nullptr;
  TCommentControl* helpField_ = nullptr;
  TCommentControl* pageField_ = nullptr;
  TCommentControl* zoomField_ = nullptr;
  TCommentControl* formulaField_ = nullptr;
  std::string help_;
  std::string page_;
  std::string zoom_;
  std::string formula_;
};

/// What the help field shows when no command is pointed at.
inline constexpr std::string_view kReadyText = "Ready";

}  // namespace ventrolo
