// The family main bar inside the main window: a strip of text buttons along the bottom of its client area,
// one for each visible item of the host's bar of this program, and an options button at the right end. A
// click on a button opens the item's menu or asks the main window to carry the item out (the program
// message with the item's id and owner); in hover mode a menu opens when the mouse rests on its button and
// closes when the mouse has left both. Alt+1..9 click the first nine buttons.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/frame_part.h"
#include "app/host/program_message.h"
#include "app/mainbar/main_bar.h"
#include "platform/ui/window_handle.h"

class QHBoxLayout;
class QToolButton;

namespace ventrolo {

class IQORMainBarCom;

/// The bar's own commands: the options button and its three entries; entries of items' menus follow.
inline constexpr std::int32_t kMainBarOptionsCommand = 1000;
inline constexpr std::int32_t kMainBarOptionHover = 1001;
inline constexpr std::int32_t kMainBarOptionRecall = 1002;
inline constexpr std::int32_t kMainBarOptionNumbers = 1003;
inline constexpr std::int32_t kMainBarLastOwnCommand = 1009;
inline constexpr std::int32_t kMainBarFirstMenuCommand = 1010;
/// The owner whose menu entries the host carries out itself.
inline constexpr std::int32_t kMainBarHostOwner = 9;
inline constexpr std::uint16_t kMainBarHelpContext = 1128;
/// The least host version that serves item menus, and the one that carries out its own entries.
inline constexpr std::uint32_t kHostVersionBarMenus = 0x10106;
inline constexpr std::uint32_t kHostVersionBarHostMenu = 0x10108;

/// The three options of the bar, kept in the user's settings under their names.
class TQORMainBarOptions {
 public:
  enum Option : int { Hover = 0, Recall = 1, Numbers = 2 };
  static constexpr int kCount = 3;

  TQORMainBarOptions() { Load(); }
  void Load();
  void Save() const;
  bool Get(Option option) const { return values_[option]; }
  void Set(Option option, bool value) { values_[option] = value; }
  /// The option's name, which is also its entry in the options menu.
  static std::string Name(Option option);
  /// An unknown name reads as false and is ignored when set.
  bool GetOption(std::string_view name) const;
  void SetOption(std::string_view name, bool value);

 private:
  bool values_[kCount] = {true, false, true};
};

/// The command ids of the menu being shown, mapped to the entries' numbers.
class TMBMenuItems {
 public:
  void Assign(std::int32_t owner, const TMainBarMenuList& menu);
  /// 0 when the command is not an entry.
  std::int32_t NumberOf(std::int32_t command) const;
  /// The first command of the entry number; 0 when none.
  std::int32_t CommandOf(std::int32_t number) const;
  void Clear();
  std::int32_t MenuOwner = 0;

 private:
  std::vector<std::int32_t> numbers_;
};

/// One button of the bar.
struct TQORMainBarButton {
  std::int32_t Id = 0;
  std::int32_t Owner = 0;
  std::string Caption;
  std::string Hint;
  std::int32_t HelpContext = 0;
  TMainBarMenuList Menu;
};

/// The entry chosen last on a button's menu, kept per owner and button under a name made of the menu's
/// entry numbers, so that a changed menu forgets it.
struct TQORMainBarMenuState {
  static void Remember(const TQORMainBarButton& button, int index);
  /// -1 when none.
  static int Recall(const TQORMainBarButton* button);
};

/// Buttons that would run off a bar of the room's width share it, each down to a narrowest width; the
/// options button, last, keeps its own. The widths are the buttons' own and come back as laid out.
void FitButtonWidths(std::vector<std::int32_t>& widths, std::int32_t room, bool lastIsOptions);

class TQORMainBar : public QWidget, public IFramePart {
 public:
  /// A child of the main window's widget; a click that the bar does not answer itself goes to the target
  /// (the main window; none: nowhere) as the program message, once the click's handler has unwound.
  TQORMainBar(QWidget* parent, IProgramMessageTarget* target, std::uint32_t targetMessage, bool hideSingle);
  ~TQORMainBar() override;

  /// Takes the bar's strip off the bottom of the main window's client area.
  void LayOut(TRect& free, bool repaint) override;

  /// Reads the host's bar anew; unless forced, an unchanged bar only updates which button is pressed.
  void Refresh(const std::shared_ptr<IQORMainBarCom>& bar, bool force);
  /// The host reports a change of the bar.
  void HostBarChanged(const std::shared_ptr<IQORMainBarCom>& bar, ui::WindowHandle window);
  /// Alt and a digit: clicks the n-th button; answers whether the key was used.
  bool HandleAltDigit(char key);
  /// As a click of the mouse on the button.
  void ButtonClicked(const TQORMainBarButton& button);
  /// Carries out an entry of the open menu: an option of the bar, or an entry that a program gave.
  void RunMenuEntry(std::int32_t id);

  const std::vector<TQORMainBarButton>& Buttons() const { return buttons_; }
  /// The tool button that shows the bar's button at the index.
  QToolButton* ButtonWidget(std::size_t index) const { return widgets_.at(index); }
  std::int32_t BarHeight() const { return barHeight_; }
  std::int32_t CurrentId() const { return currentId_; }
  TQORMainBarOptions& Options() { return options_; }
  const TQORMainBarButton* HotButton() const;
  /// The menu that a button of the bar has open; null when none is.
  QMenu* OpenMenu() const { return menu_; }

  /// The value that the program hands to the programs that work on its behalf.
  std::uint16_t CallerValue = 0;
  /// A help context set by the program manager; 0 for none.
  std::int32_t HelpOverride = 0;

  /// The caption of the button at the index: "&", the number and "-" before the first nine when numbered.
  static std::string MakeCaption(std::string_view text, int index, bool numbered);
  static std::string OptionsMenuDescription();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Rebuild(const TMainBar& bar, bool withMenus);
  void MakeButtonWidgets();
  void ShowPressedStates();
  void FitButtons();
  void ReloadMenu(TQORMainBarButton& button);
  /// Opens the button's menu; false when it has none.
  bool ShowMenu(TQORMainBarButton& button, bool byClick);
  void MenuClosed();
  void HoverTick();
  void PointerOver(std::int32_t id);
  bool MouseInsideHotOrMenu() const;
  void CloseMenu();
  TQORMainBarButton* FindButton(std::int32_t id);
  QToolButton* WidgetOf(std::int32_t id) const;
  void ShowHelpContext(std::int32_t helpContext) const;

  void PostToTarget(const TProgramMessage& message);

  IProgramMessageTarget* target_;
  std::uint32_t targetMessage_;
  bool hideSingle_;
  std::vector<TQORMainBarButton> buttons_;
  /// One per button, in the same order.
  std::vector<QToolButton*> widgets_;
  QHBoxLayout* row_ = nullptr;
  QTimer hoverTimer_;
  QPointer<QMenu> menu_;
  std::shared_ptr<IQORMainBarCom> barIntf_;
  TMBMenuItems menuItems_;
  TQORMainBarOptions options_;
  std::int32_t barHeight_ = 0;
  std::int32_t currentId_ = 0;
  std::uint32_t hostVersion_ = 0;
  /// The button under the mouse whose menu is open or about to open; 0 for none.
  std::int32_t hotId_ = 0;
  /// The button whose menu was shown last, for remembering the choice.
  std::int32_t menuButtonId_ = 0;
  bool keyboardMode_ = false;
  bool refreshing_ = false;
  /// The user closed the hot button's menu by clicking the button: hovering does not open it again.
  bool closedByClick_ = false;
};

/// The main bar of the program's main window; null when there is none.
TQORMainBar* GetMainBarWindow();

}  // namespace ventrolo
