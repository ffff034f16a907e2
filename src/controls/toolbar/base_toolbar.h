// The toolbar window: a list of tools made from a toolbar description, laid out in a row or a column along
// one edge of the host. When the host docks its bars each bar takes its band from the free rectangle. Tools
// that do not fit wrap into further rows or columns (cell mode) or go into the overflow list. The bar hands
// the mouse to its tools, tracks the tool under the mouse for highlighting, hints and the help line, and keeps
// its layout mode and the buttons the user has hidden in the settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/collection.h"
#include "controls/lists/list_owner.h"
#include "controls/toolbar/bar_docking.h"
#include "controls/toolbar/toolbar_description.h"
#include "controls/toolbar/toolbar_styler.h"
#include "controls/toolbar/toolbar_tail.h"
#include "controls/toolbar/tools.h"
#include "owl/resource_ids.h"
#include "owl/window.h"
#include "platform/ui/menus.h"
#include "screen/look/image_lists.h"

namespace ventrolo {

class TPopupMenuEmulator;

/// The edge a bar docks at.
enum class TPlacement : std::uint16_t { Top = 1, Left = 2, Right = 4, Bottom = 8 };

inline constexpr std::int32_t kInitialArrangedSize = 5;
inline constexpr std::string_view kToolBarsKey = "Common Settings\\ToolBars\\";

class TBaseToolbar : public TWindow, public IDockedBar, public IListOwner {
 public:
  /// Makes the bar and loads its tools; Setup-style loading runs once the object is whole, so that a
  /// descendant's CreateTool and LoadState take part.
  template <typename T, typename... Args>
  static std::unique_ptr<T> Make(Args&&... args) {
    auto bar = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    bar->LoadTools();
    bar->UpdateOptionsButton();
    return bar;
  }
  ~TBaseToolbar() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  void ListClosed(const TPopupMenuEmulator* menu) override;
  bool CommandEvent(const ui::TCommandEvent& event) override;

  bool PointerEvent(const ui::TPointerEvent& event) override;
  /// The background is filled by Paint, clipped to what is painted, so that erasing never wipes tools that
  /// are not painted again.
  bool EraseBackground() override { return true; }
  void TimerEvent(const ui::TTimerEvent& event) override;

  // Shared with the tools.
  std::int32_t UpdateLock = 0;
  TQORImageListContainer Images;
  TColl<TTool> Tools{20, 10};
  TTool* HotTool = nullptr;
  TTool* HoverTool = nullptr;
  TTool* CapturedTool = nullptr;
  bool NoRoom = false;
  TPlacement Placement;
  bool CellMode = false;
  std::int32_t LastHiddenCount = 0;
  std::unique_ptr<TWinIDColl> Prohibited;
  TResId ResName;
  bool NoCustomize = false;
  std::string DefaultProhibited;
  std::vector<TTool*> OverflowTools;
  std::int32_t MarginLeft = 2;
  std::int32_t MarginTop = 2;
  std::int32_t MarginRight = 5;
  std::int32_t MarginBottom = 5;
  /// The bar's help topic, current while the mouse is over it; 0 for none.
  std::uint16_t BarHelpContext = 0;
  std::filesystem::path HelpFile;
  std::int32_t ArrangedHeight = kInitialArrangedSize;
  std::int32_t ArrangedWidth = kInitialArrangedSize;
  /// Receives the tools' commands instead of the parent window.
  ui::WindowHandle CommandTarget;
  /// The chevron and options sub-buttons at the end of the bar; null while neither is shown.
  std::unique_ptr<TTBTailTool> Tail;
  /// The open chevron menu of the tools that did not fit, or nil; it frees itself once closed.
  TPopupMenuEmulator* Chevron = nullptr;

  bool IsHorizontal() const { return Placement == TPlacement::Top || Placement == TPlacement::Bottom; }
  bool IsUpdating() const { return UpdateLock > 0; }
  bool IsOverflowed(const TTool* tool) const;
  /// The bar's look; a bar on a line takes its line's.
  virtual TToolbarStyler& GetStyler();
  /// The shared frame option as last read at painting.
  static bool FrameOption();
  /// Whether the customise menus offer the shared frame option.
  static bool ShowsFrameCommand();
  /// Switches one of the options that all bars share (the frame option, grey pictures, coloured highlight),
  /// keeps it in the settings and repaints every window; false for any other command.
  static bool SwitchSharedOption(std::uint16_t command);

  // Overridable steps.
  virtual void PaintBackground(TDeviceContext& dc);
  virtual bool DrawsBorderLine() { return GetStyler().BorderLine; }
  virtual std::unique_ptr<TToolbarStyler> CreateStyler();
  /// The tool of one description record, or null for none.
  virtual std::unique_ptr<TTool> CreateTool(int index, TPoint pos, const TToolRecord& record);
  virtual void EnableCommand(std::int32_t command, bool enable);
  virtual void CheckCommand(std::int32_t command, bool check);
  virtual void PlaceTool(TPoint& pos, TTool& tool);
  virtual void LoadTools();
  virtual void SetAlign(TPlacement placement);
  virtual void Setup(const TResId& resName, bool redraw);
  virtual void RemoveToolByCommand(std::int32_t command, bool redraw);
  virtual void RemoveTool(TTool* tool, bool redraw);
  virtual bool HideRedundantSpacers();
  /// The backward pass of the spacer rule: a spacer is hidden when the flag is set (nothing shown stands
  /// after it), and the flag carries on to the next tool. Answers whether a spacer changed.
  bool HideTrailingSpacers(bool& flag);
  /// The forward pass: hides the first shown tool when it is a spacer; false when no tool is shown.
  bool HideLeadingSpacer();
  virtual void AfterResetHidden() {}
  virtual bool CanTrackHot();
  virtual void SetCheckHandler(std::int32_t command, TCanToggle handler);
  virtual void LoadState();
  virtual void ResetHidden();
  virtual void ApplyProhibited(TTool& tool, bool relayout);
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  // The tool list.
  void InsertTool(std::unique_ptr<TTool> tool, int index, bool redraw);
  /// Hands the tool back when no tool has the command.
  std::unique_ptr<TTool> InsertToolAfterCommand(std::int32_t command, std::unique_ptr<TTool> tool, bool redraw);
  void ClearTools();
  void RemoveAllTools();
  void RemoveToolsInRange(std::uint16_t first, std::uint16_t count);
  void ClearImagesIfUnused();
  int CountVisibleTools() const;
  TPoint ToolsExtent() const;
  std::int32_t BandThickness() const;

  // Commands.
  TTool* FindToolByCommand(std::int32_t command) const;
  TTool* FindSubTool(std::int32_t command) const;
  TGroupButton* FindCheckedInGroup(std::uint16_t group) const;
  void EnableAll(bool enable);
  void UncheckAll();
  void InvalidateCommand(std::uint16_t linkId, bool erase);

  // Updating and layout.
  void BeginUpdate() { ++UpdateLock; }
  void EndUpdate(bool relayout);
  void UpdateLayout();
  bool RequestHostLayout();
  void SetNoCustomize(bool value);
  void SetCellMode(bool value);
  void ToggleCellMode() { SetCellMode(!CellMode); }
  void ArrangeInRect(const TRect& rect);
  void DockInRect(TRect& rect);
  /// A bar without tools takes no room.
  void DockIn(TRect& free, bool repaint) override;
  /// Shows or removes a sub-button of the tail, placing the tail at the far end of the rectangle.
  void ShowTailButton(int index, bool show, const TRect& rect);
  void UpdateOptionsButton();
  /// Opens the chevron menu under the chevron: an entry for each tool that did not fit, a submenu of the
  /// choices for a drop-down button. Choosing an entry does what a click on the tool does.
  void ShowChevron(bool show);
  /// Closes the chevron menu.
  void ClosePopup();
  /// The tools that did not fit, as the chevron menu lists them: without leading and trailing spacers, and
  /// only those still on the bar.
  std::vector<TTool*> VisibleOverflow() const;
  /// What a click on the tool of the command does; a choice of a drop-down button selects it there.
  void ChooseOverflowTool(std::int32_t command);
  /// The customise menu at a client point: a check entry per button, reset, layout and the shared options.
  void ShowCustomizeMenu(TPoint p);
  /// The open customise menu, or nil; it frees itself when it closes.
  TPopupMenuEmulator* CustomizeMenu = nullptr;
  /// The nearest ancestor that is a tool window, which docks its bars.
  IBarHost* FindBarHost() const;
  TTool* ToolAtCursor(TPoint p, bool mustBeEnabled, bool mustHaveHint) const;
  /// Whether a menu of the bar is open: the customise menu, the chevron or a drop-down button's; no hint
  /// covers it.
  bool MenuOpen() const;
  /// The hint of the tool under the client point; nothing when it has none.
  std::optional<std::string> ToolHintAt(TPoint p) const;

  // Saved state.
  std::optional<std::string> GetStateKey() const;
  void SaveState();
  /// Hides or shows the button of the command as the customise menu does, and saves.
  void SetButtonHidden(std::int32_t command, bool hidden);
  /// Shows the buttons hidden by default again, as the customise menu's reset does once the user agreed.
  void ApplyResetHidden();

  // Mouse, as the window's handlers run it.
  void LeftButtonDown(TPoint p);
  void MouseMoved(TPoint p);
  void LeftButtonUp(TPoint p);
  void HoverTimerTick();
  void ClearHover();
  /// A tool leaves the toolbar's references before it is freed.
  void ForgetTool(const TTool* tool);

  ui::WindowHandle Window() const { return HandleIfAllocated(); }
  /// Where the tools' commands go: CommandTarget, else the parent window.
  virtual ui::WindowHandle CommandTargetWindow() const;

  /// Use Make, which loads the tools once the object is whole.
  TBaseToolbar(Control* parent, const TResId& resName, TPlacement placement);

 protected:
  void ReplaceAllTools();
  void TrackHover(TPoint p);
  void ShowCommandHelp(const TTool* tool);
  void ResetOverflow();
  void Overflow(const TRect& rect, TTool& tool);
  void FreeTail();
  /// The entries of the customise menu as it opens now.
  void FillCustomizeMenu(TPopupMenuEmulator& menu) const;
  void ApplyCustomizeCommand(std::uint16_t command);
  /// Hides and shows the buttons as the entries of the open customise menu say.
  void ApplyMenuCheckMarks();
  void DestroyWindowHandle() override;
  /// Fills the client area with the look's background before anything is painted.
  virtual void FillBackground(TDeviceContext& dc);

 private:
  void ReadFrameOption();
  void FreeTool(int index);

  void ShowHintSoon();
  void ShowHintNow();

  std::unique_ptr<TToolbarStyler> styler_;
  bool hoverTimer_ = false;
};

/// A toolbar whose window starts hidden.
class TGraphToolbar : public TBaseToolbar {
 public:
  TGraphToolbar(Control* parent, const TResId& resName, TPlacement placement);
};

}  // namespace ventrolo
