// The control at the right end of a line that carries the line's two buttons: the chevron, shown while
// controls overflow, which opens the chevron window, and the customise button, which opens the customise
// menu. A spacer as wide as a button stands between them and keeps the customise button in its place.
#pragma once

#include <cstdint>

#include "controls/lines/line_toolbar.h"
#include "controls/lines/status_line.h"

namespace ventrolo {

/// The commands of the tail's buttons.
inline constexpr std::uint16_t kLineCustomizeCommand = 1;
inline constexpr std::uint16_t kLineChevronCommand = 2;

class TSLTailControl : public TSLToolBarControl {
 public:
  explicit TSLTailControl(TStatusLine* line);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;

  /// The width of the first button: the size of the spacer between the two.
  std::int32_t ButtonWidth = 0;

  std::int32_t GetWidth() override;
  std::int32_t GetHeight() override;
  bool IsButtonShown(TTailButton which) const;
  bool HasShownButton() const;
  void ShowButton(TTailButton which, bool show);

 private:
};

}  // namespace ventrolo
