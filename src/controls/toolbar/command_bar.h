// A toolbar of the program's commands, on the toolkit's toolbar. Its buttons come from a stored toolbar
// description (push, check and group buttons, gaps, drop-down buttons of a further description); what a
// button shows (picture, tooltip, help line) comes from the command's description where the window's
// command table has one, else from the record. A click runs the command once the click's handler has
// unwound; the window's command tables grey and check the buttons. Tools that do not fit go into the
// bar's chevron menu. A right click opens the customise menu: the user hides buttons, brings the hidden
// ones back and switches the options that all bars share; hidden buttons and the layout are kept in the
// settings under the bar's name.
#pragma once

#include <QToolBar>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controls/toolbar/toolbar_description.h"
#include "graphics/colors.h"
#include "owl/command_table.h"
#include "platform/ui/menus.h"

class QComboBox;
class QMenu;

namespace ventrolo {

/// The items of a bar that the user hid: buttons by their commands, controls by their hints.
struct THiddenItems {
  std::set<std::uint16_t> commands;
  std::set<std::string> names;
};

// The customise menu's commands.
inline constexpr std::uint16_t kCmdToggleCellLayout = 11230;
inline constexpr std::uint16_t kCmdShowHideButton = 11232;
inline constexpr std::uint16_t kCmdResetHidden = 11233;
inline constexpr std::uint16_t kCmdFrameOption = 11234;
inline constexpr std::uint16_t kCmdGrayScale = 11235;
inline constexpr std::uint16_t kCmdColoredHilight = 11236;
/// A check button sends its command + this when it is unchecked.
inline constexpr std::int32_t kUncheckOffset = 10000;

class TCommandBar : public QToolBar {
 public:
  struct Hooks {
    /// Runs a command of a button, a drop-down entry or the chevron menu.
    std::function<void(std::uint16_t command)> run;
    /// The command's description in the window's tables; what it leaves empty the records give.
    std::function<TCommandInfo(std::uint16_t command)> describe;
    /// Shows a help line in the status line; empty text for none.
    std::function<void(std::string_view text)> help;
    /// Answers the reset question; yes without one.
    std::function<bool(std::string_view question)> ask;
  };

  /// `name` is the description's resource name, also the name under which the bar keeps its state.
  TCommandBar(QWidget* parent, std::string name, Qt::Orientation orientation, Hooks hooks);
  ~TCommandBar() override;

  const std::string& Name() const { return name_; }
  /// The action of the button that runs the command: a drop-down's face for each of its entries.
  QAction* ButtonOf(std::uint16_t command) const;
  /// The entry of a drop-down button for the command; null for a button of the bar itself.
  QAction* ChoiceOf(std::uint16_t command) const;
  /// The commands of the buttons in their order; a drop-down is named by the command it shows.
  std::vector<std::uint16_t> Commands() const;

  void EnableCommand(std::uint16_t command, bool enable);
  /// A checked entry of a drop-down becomes the face of its button.
  void CheckCommand(std::uint16_t command, bool check);
  /// A check button sends the same command whether it goes down or up.
  void SetSameCommand(std::uint16_t command);

  // The controls of a control line, after the buttons of the description and before the tail; each is
  // named by its hint, under which the customise menu lists it and the settings keep it hidden.
  /// A drop-down list `chars` average characters wide.
  QComboBox* AddCombo(std::string hint, int chars);
  /// Any other widget, such as a value edit.
  void AddControl(QWidget* widget, std::string hint);
  void AddGap();
  bool IsControlHidden(std::string_view hint) const;
  void SetControlHidden(std::string_view hint, bool hidden);

  // Customising.
  bool IsButtonHidden(std::uint16_t command) const;
  /// Hides or shows the button, hides the gaps that stand alone then, and saves.
  void SetButtonHidden(std::uint16_t command, bool hidden);
  /// The items hidden until the user shows them: "|"-separated, "#" and a number for a button's command,
  /// a control's hint.
  void SetDefaultHidden(std::string_view text);
  /// Shows the bar as it was at first (the default hidden buttons hidden), and saves.
  void ResetHidden();
  bool CellMode() const { return cellMode_; }
  void SetCellMode(bool on);
  /// The entries of the customise menu as it opens now: one that stays open per button, reset, layout and
  /// the shared options. A button's entry is tagged with its command, another entry with its command negated.
  std::vector<ui::MenuEntry> CustomizeEntries() const;
  /// What choosing a customise entry does; the check mark as the entry shows it after the choice.
  void CustomizeChosen(std::int32_t tag, bool checked);
  /// Opens the customise menu at the screen point, unless it is open already.
  void OpenCustomizeMenu(QPoint global);
  /// Runs a command of the customise menu; false for another command.
  bool CustomizeCommand(std::uint16_t command);
  /// The remembered choice of a drop-down button: the settings key and value name.
  std::pair<std::string, std::string> ChoiceSetting(const std::string& dropDown) const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Button {
    QAction* action = nullptr;
    /// The command that the button sends; for a drop-down the one it shows.
    std::uint16_t command = 0;
    TToolRecordKind kind = TToolRecordKind::Button;
    bool sameCommand = false;
    /// The drop-down's own description and its entries; empty for a plain button.
    std::string dropDown;
    bool remembers = false;
    std::vector<QAction*> choices;
  };

  void Load();
  void AddButton(const TToolRecord& record);
  void AddDropDown(const TToolRecord& record);
  QAction* MakeAction(const TToolRecord& record, QObject* parent);
  void ShowChoice(Button& button, QAction* choice, bool save);
  void Clicked(Button& button);
  void Run(std::uint16_t command);
  void HideRedundantGaps();
  void LoadState();
  void SaveState() const;
  void ApplyIcons();
  void AddTail();
  Button* FindButton(std::uint16_t command);
  const Button* FindButton(std::uint16_t command) const;

  std::string name_;
  Hooks hooks_;
  struct Control {
    QAction* action = nullptr;
    std::string hint;
  };

  std::vector<Button> buttons_;
  std::vector<Control> controls_;
  std::vector<QAction*> gaps_;
  THiddenItems hidden_;
  THiddenItems defaultHidden_;
  bool cellMode_ = false;
  bool loading_ = false;
  QAction* tail_ = nullptr;
  /// Closes the open customise menu; empty while none is open.
  std::function<void()> closeCustomize_;
};

/// Whether the customise menus offer the shared frame option, and the option itself.
bool ShowsFrameCommand();
bool FrameOption();

/// How a bar button is drawn for its state and the options that all bars share.
struct TBarButtonLook {
  enum class Edge : std::uint8_t { None, Raised, Sunken, Highlight };
  /// The background tint; none for the bar's own face.
  std::optional<TColor> fill;
  Edge edge = Edge::None;
  /// The one-pixel black frame of the shared frame option.
  bool blackFrame = false;
  friend bool operator==(const TBarButtonLook&, const TBarButtonLook&) = default;
};
/// `hot`: under the pointer; `pressed`: held down by the pointer; `down`: checked.
TBarButtonLook BarButtonLook(bool enabled, bool hot, bool pressed, bool down);

}  // namespace ventrolo
