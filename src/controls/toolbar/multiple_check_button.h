// A button that stands for one tool chosen out of a drop-down bar (a family of drawing modes, say). A press
// in the small triangle at its lower right corner opens a menu of the bar's tools beside the button; the
// chosen tool's picture, hint and command become the button's own. The choice of a remembering button is kept
// in the settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "controls/toolbar/tools.h"
#include "owl/resource_ids.h"

namespace ventrolo {

class TPopUpToolBar;
class TPopupMenuEmulator;

/// Width and height of the drop zone's triangle, without the padding.
inline constexpr std::int32_t kDropZoneSize = 7;
inline constexpr std::string_view kExtToolBarsKey = "Common Settings\\ExtToolBars\\";

class TMultipleCheckButton : public TGroupButton {
 public:
  /// Loads the drop-down bar from its description and shows its first tool; a remembering button shows the
  /// tool chosen last instead.
  TMultipleCheckButton(TBaseToolbar* owner, TPoint origin, const TResId& dropDownName, bool rememberChoice,
                       std::string choiceName = {});
  ~TMultipleCheckButton() override;

  std::unique_ptr<TPopUpToolBar> DropDown;
  /// The command of the last HasCommand question that found a tool.
  mutable std::int32_t AskedCommand = 0;
  bool RememberChoice;
  TRect ScreenBounds;
  std::string ChoiceName;
  bool NeverDown = false;
  /// The open menu of the drop-down bar's tools, or nil; it frees itself once closed.
  TPopupMenuEmulator* ChoiceMenu = nullptr;

  TTool* FindByCommand(std::int32_t command) override;
  void MouseDown(TPoint p) override;
  void MouseMove(TPoint p) override;
  bool MouseUp(ui::WindowHandle target, TPoint p) override;
  bool HasCommand(std::int32_t command) const override;
  void SetChecked(bool value) override;
  void GroupChanged(std::uint16_t group, std::int32_t command) override;
  void BeforeRemove() override;
  void PaintFace(TDeviceContext& dc) override;
  void Toggle() override;

  virtual void SelectTool(TToolButton& tool, bool activate);
  /// Opens the menu of the drop-down bar's tools beside the button, as its owner bar's edge says: below a
  /// top bar and above a bottom one, a third of the way along the button; beside a side bar, a third of the
  /// way down. A zero-width spacer of the bar, which starts a new row there, separates the entries.
  void OpenChoices();
  /// Closes the open menu of choices.
  void CloseChoices();
  bool InDropZone(TPoint p) const;
  /// The settings key and value name of the remembered choice; nothing when there is none to keep.
  std::optional<std::pair<std::string, std::string>> ChoiceValue() const;
  /// The tools of the drop-down bar; 0 without one.
  int DropDownToolCount() const;

 private:
  void TakeFirstTool(TPoint origin);
  void TakeLook(const TToolButton& tool);
  void RestoreChoice();
  void SaveChoice() const;
};

}  // namespace ventrolo
