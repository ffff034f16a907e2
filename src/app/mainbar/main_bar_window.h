// The family main bar inside the main window: a strip of text buttons along the bottom of its client area,
// one for each visible item of the host's bar of this program, and an options button at the right end. A
// click on a button opens the item's menu or asks the main window to carry the item out (the program
// message with the item's id and owner); in hover mode a menu opens when the mouse rests on its button.
// Alt+1..9 click the first nine buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame/frame_part.h"
#include "app/mainbar/main_bar.h"
#include "owl/window.h"

class QTimer;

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
  TRect Bounds;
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

class TQORMainBar : public TWindow, public IFramePart {
 public:
  /// Takes the bar's strip off the bottom of the main window's client area.
  void LayOut(TRect& free, bool repaint) override;
  TQORMainBar(Control* parent, ui::WindowHandle targetWindow, std::uint32_t targetMessage, bool hideSingle);
  ~TQORMainBar() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SizeEvent(const ui::TSizeEvent& event) override;
  bool PointerEvent(const ui::TPointerEvent& event) override;
  /// The bar's menus run their own entries: an option of the bar, or an entry that a program gave.
  bool CommandEvent(const ui::TCommandEvent& event) override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  /// Reads the host's bar anew; unless forced, an unchanged bar only updates which button is pressed.
  void Refresh(const std::shared_ptr<IQORMainBarCom>& bar, bool force);
  /// The host reports a change of the bar.
  void HostBarChanged(const std::shared_ptr<IQORMainBarCom>& bar, ui::WindowHandle window);
  /// Alt and a digit: clicks the n-th button; answers whether the key was used.
  bool HandleAltDigit(char key);
  /// As a click of the mouse on the button.
  void ButtonClicked(const TQORMainBarButton& button);

  const std::vector<TQORMainBarButton>& Buttons() const { return buttons_; }
  std::int32_t BarHeight() const { return barHeight_; }
  std::int32_t CurrentId() const { return currentId_; }
  TQORMainBarOptions& Options() { return options_; }
  const TQORMainBarButton* HotButton() const;

  /// The value that the program hands to the programs that work on its behalf.
  std::uint16_t CallerValue = 0;
  /// A help context set by the program manager; 0 for none.
  std::int32_t HelpOverride = 0;

  /// The caption of the button at the index: "&", the number and "-" before the first nine when numbered.
  static std::string MakeCaption(std::string_view text, int index, bool numbered);
  static std::string OptionsMenuDescription();

 private:
  void RunMenuEntry(std::int32_t id);
  /// The pointer rested on a button for the hover time.
  void HoverRested();

  void Rebuild(const TMainBar& bar, bool withMenus);
  void LayoutButtons();
  void ReloadMenu(TQORMainBarButton& button);
  /// Opens the button's menu; false when it has none.
  bool ShowMenu(TQORMainBarButton& button, bool byClick);
  TQORMainBarButton* ButtonAt(TPoint point);
  TQORMainBarButton* FindButton(std::int32_t id);
  void SetHotButton(std::int32_t id);

  ui::WindowHandle targetWindow_;
  std::uint32_t targetMessage_;
  bool hideSingle_;
  std::vector<TQORMainBarButton> buttons_;
  std::shared_ptr<IQORMainBarCom> barIntf_;
  TMBMenuItems menuItems_;
  TQORMainBarOptions options_;
  std::int32_t barHeight_ = 0;
  std::int32_t currentId_ = 0;
  std::uint32_t hostVersion_ = 0;
  /// The id of the button under the mouse, whose menu may open; 0 for none, which counts as the mouse
  /// being outside every button.
  std::int32_t hotId_ = 0;
  bool keyboardMode_ = false;
  bool refreshing_ = false;
  bool menuOpen_ = false;
  /// Opens the menu of the button under the pointer when it rests there, with hovering on.
  std::unique_ptr<QTimer> hoverTimer_;
  /// The button whose menu was shown last, for remembering the choice.
  std::int32_t menuButtonId_ = 0;
};

/// The main bar of the program's main window; null when there is none.
TQORMainBar* GetMainBarWindow();

}  // namespace ventrolo
