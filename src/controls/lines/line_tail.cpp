#include "controls/lines/line_tail.h"

#include <array>
#include <memory>

#include "controls/lines/chevron_window.h"

namespace ventrolo {
namespace {

struct TailButtonRecord {
  std::uint16_t Command;
  std::string_view Bitmap;
  std::string_view Hint;
};

constexpr std::array<TailButtonRecord, 2> kTailButtons = {{
    {kLineChevronCommand, "LINE_CHEVRON", "More controls"},
    {kLineCustomizeCommand, "LINE_OPTIONS", "Show or hide controls"},
}};

/// For each button, the button whose shown state decides whether the spacer shows while it is shown: the
/// spacer stands in for the chevron in front of a lone customise button.
constexpr std::array<TTailButton, 2> kSpacerPartner = {TTailButton::Customize, TTailButton::Chevron};

constexpr int kSpacerIndex = 1;

const TailButtonRecord& RecordOf(TTailButton which) { return kTailButtons[static_cast<std::size_t>(which)]; }

}  // namespace

TSLTailControl::TSLTailControl(TStatusLine* line) : TSLToolBarControl(line, line, TResId()) {
  SetStyle(GetStyle().With(ui::FrameOption::Visible));
  ToolBar->SetAlign(TPlacement::Top);
  const auto makeButton = [this](TTailButton which) {
    const TailButtonRecord& record = RecordOf(which);
    auto button = std::make_unique<TToolButton>(ToolBar, TPoint{0, 0}, record.Command,
                                                TBitmapArg::ByName(record.Bitmap), record.Hint, false);
    button->Hidden = true;
    return button;
  };
  auto chevron = makeButton(TTailButton::Chevron);
  ButtonWidth = chevron->GetWidth();
  ToolBar->InsertTool(std::move(chevron), 0, false);
  auto spacer = std::make_unique<TToolSpacer>(ToolBar, ButtonWidth, 0, 0);
  spacer->DrawsLine = false;
  ToolBar->InsertTool(std::move(spacer), kSpacerIndex, false);
  ToolBar->InsertTool(makeButton(TTailButton::Customize), kSpacerIndex + 1, false);
  ToolBar->ArrangeInRect(kLineToolBarRect);
}

const MessageClass& TSLTailControl::StaticClass() {
  static const MessageClass kClass("TSLTailControl", &TSLToolBarControl::StaticClass());
  return kClass;
}

std::int32_t TSLTailControl::GetWidth() { return ToolBar->ArrangedWidth; }
std::int32_t TSLTailControl::GetHeight() { return ToolBar->ArrangedHeight; }

bool TSLTailControl::IsButtonShown(TTailButton which) const {
  const TTool* tool = ToolBar->FindToolByCommand(RecordOf(which).Command);
  return tool && !tool->Hidden;
}

bool TSLTailControl::HasShownButton() const {
  return IsButtonShown(TTailButton::Chevron) || IsButtonShown(TTailButton::Customize);
}

void TSLTailControl::ShowButton(TTailButton which, bool show) {
  if (TTool* button = ToolBar->FindToolByCommand(RecordOf(which).Command)) {
    // The tail's buttons stay out of the line's hidden list: they are the line's own.
    const bool changed = button->Hidden == show;
    button->Hidden = !show;
    if (!show && ToolBar->HoverTool == button) ToolBar->ClearHover();
    if (changed && Window()) ui::InvalidateWindow(Window());
  }
  if (auto* spacer = dynamic_cast<TToolSpacer*>(ToolBar->Tools.At(kSpacerIndex))) {
    const bool spacerShown = !show || !IsButtonShown(kSpacerPartner[static_cast<std::size_t>(which)]);
    spacer->Hidden = !spacerShown;
    if (spacerShown) spacer->Size = IsButtonShown(TTailButton::Customize) ? ButtonWidth : 0;
  }
  ToolBar->ArrangeInRect(kLineToolBarRect);
  if (ToolBar->Window()) ui::InvalidateWindow(ToolBar->Window());
}

bool TSLTailControl::CommandEvent(const ui::TCommandEvent& event) {
  const std::uint16_t command = event.id;
  if (!Line) return TSLToolBarControl::CommandEvent(event);
  if (command == kLineCustomizeCommand) {
    Line->ShowCustomizeMenu();
  } else if (command == kLineChevronCommand) {
    if (Line->ChevronWindow) {
      Line->ShowChevron(false, nullptr);
    } else if (Window()) {
      const TRect rect = ScreenRectOf(Window());
      Line->ShowChevron(true, &rect);
    }
  } else {
    return TSLToolBarControl::CommandEvent(event);
  }
  return true;
}

}  // namespace ventrolo
