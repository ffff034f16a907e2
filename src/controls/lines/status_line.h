// A line: a thin window docked at the top or the bottom of a frame (or placed in a dialog) that holds line
// controls in a list placed from the left, a list placed from the right and one optional stretch control that
// takes the rest of the width. The line computes its height from its controls, places them, moves those that
// do not fit into an overflow that the chevron window shows, tracks the control under the mouse, tells the
// main window which command the mouse points at, and lets the user hide controls and tools through a
// customise menu whose choices are kept in the settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/toolbar/bar_docking.h"
#include "controls/toolbar/toolbar_styler.h"
#include "owl/resource_ids.h"
#include "owl/window.h"
#include "ports/port/dc_port.h"

namespace ventrolo {

class TSLControl;
class TSLChevronWindow;
class TSLComboControl;
class TSLTailControl;
class TSLToolBarControl;
class TTool;
class TPopupMenuEmulator;
class TQORImageListItem;

/// Where a line docks. Any other value places it as at the bottom, without a border line.
enum class TLinePlacement : std::uint8_t { Top = 1, Bottom = 2 };

/// The tail's two buttons.
enum class TTailButton : std::uint8_t { Chevron = 0, Customize = 1 };

class TStatusLine : public TWindow, public IDockedBar {
 public:
  /// The line without customising; see TControlLine.
  TStatusLine(Control* parent, TLinePlacement placement);
  /// Frees the controls while the lists are whole, without arranging.
  ~TStatusLine() override;

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }
  bool CommandEvent(const ui::TCommandEvent& event) override;

  bool EraseBackground() override;
  bool PointerEvent(const ui::TPointerEvent& event) override;
  void TimerEvent(const ui::TTimerEvent& event) override;

  std::int32_t UpdateCount = 0;
  /// Set while the overflow is restored and while the line goes: removed controls start no arrangement.
  bool Busy = false;
  /// The last placement found no room; the next one repaints the whole line.
  bool NoRoom = false;
  TSLControl* HotControl = nullptr;
  bool HotTimer = false;
  /// Carries the chevron and customise buttons while either is shown; a child window of the line.
  TSLTailControl* TailControl = nullptr;
  /// Not owned, in left-to-right order.
  std::vector<TSLControl*> OverflowControls;
  /// The open chevron window; owned by the line as a component.
  TSLChevronWindow* ChevronWindow = nullptr;
  /// Tools of the split toolbar control that did not fit.
  std::vector<TTool*> OverflowTools;
  TSLToolBarControl* SplitToolBar = nullptr;
  bool NoCustomize = true;
  bool CustomizeMenuOpen = false;
  /// The open customise menu, or nil; it frees itself when it closes.
  TPopupMenuEmulator* CustomizeMenu = nullptr;
  /// The hidden items: command ids of command controls and tools, hints of combo controls.
  TWinIDColl Prohibited{5, 10};
  std::uint16_t LineHelpContext = 0;
  std::filesystem::path HelpFile;
  TSLControl* StretchControl = nullptr;
  std::vector<TSLControl*> LeftControls;
  /// Index 0 is the rightmost.
  std::vector<TSLControl*> RightControls;
  std::int32_t Margin = 2;
  std::int32_t GapUnit = 1;
  std::int32_t Gap = 2;
  std::unique_ptr<TDCPort> Port;
  TLinePlacement Placement;
  /// Commands of the controls go to the main window first.
  bool RouteToMainWindow = false;
  /// A command that the main window answers with 0 also takes the posting path.
  bool RequireMainWindow = false;
  std::function<void(TStatusLine&)> OnArrange;

  TToolbarStyler& GetStyler();
  virtual std::unique_ptr<TToolbarStyler> CreateStyler();
  /// The line's font on a port: Arial, 8 points.
  virtual void InitFont(TGraphPort& port);

  void SetupWindow() override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  // The lists.
  void InsertLeft(int index, TSLControl* control);
  void InsertRight(int index, TSLControl* control);
  void SetStretchControl(TSLControl* control);
  /// The control leaves the lists and every reference of the line; it stays a child window.
  void RemoveControl(TSLControl* control);
  void HideAndRemove(TSLControl* control);
  /// Removes the control and closes its window; the object goes with its window.
  void CloseControl(TSLControl* control);
  void CreateControlWindow(TSLControl* control);
  bool BelongsToLine(const TSLControl* control) const;
  bool IsInLists(const TSLControl* control) const;
  bool InOverflow(const TSLControl* control) const;
  TSLControl* FindControlByCommand(std::uint16_t command) const;
  TSLComboControl* FindComboByHint(std::string_view hint) const;
  bool EnableCommand(std::uint16_t command, bool enable);
  bool CheckCommand(std::uint16_t command, bool check);
  void SetLineHelpContext(std::uint16_t context);
  /// Every control of both lists and the stretch control, left list first.
  std::vector<TSLControl*> AllControls() const;

  // Updating and sizes.
  void BeginUpdate();
  void EndUpdate(bool redraw);
  bool IsUpdating() const { return UpdateCount > 0; }
  std::int32_t MaxControlHeight() const;
  std::int32_t TotalWidth() const;
  std::int32_t TextHeight();
  static TRect TextRect(const TRect& rect);

  // Placement and the overflow.
  /// Takes the band at the line's edge of the free rectangle and writes back what is left.
  void DockInRect(TRect& rect, bool repaint);
  void DockIn(TRect& free, bool repaint) override;
  virtual void Arrange();
  void RestoreOverflow();
  void ShowChevron(bool show, const TRect* rect);
  /// Closes the chevron window; deferred frees it once the current message is handled.
  void CloseChevron(bool deferred);
  void SetNoCustomize(bool value);
  void UpdateTail(TTailButton which, bool show);
  void UpdateCustomizeButton();

  // Hot control and help.
  void TrackHot(TSLControl* control);
  void ClearHot();
  /// The control dropped its hot look and every reference the line keeps to it.
  void ForgetControl(const TSLControl* control);
  void ShowLineHelp();

  // Customising and the hidden items.
  void UpdateSpacers();
  void ShowCustomizeMenu();
  void SaveState();
  void ApplyProhibited(TSLControl* control, bool updateSeparators);
  void ApplyProhibitedAll();
  /// Runs a customise command: answers false for any other command.
  bool CustomizeCommand(std::uint16_t command);
  /// The entries of the customise menu as it opens now.
  struct TCustomizeEntry {
    std::string Text;
    std::uint16_t Command = 0;
    bool Enabled = true;
    bool Checked = false;
    /// The command of the item, 0 for a combo control (named by its text without the colon).
    std::uint16_t Data = 0;
    bool Separator = false;
    /// Not owned.
    const TQORImageListItem* Image = nullptr;
  };
  std::vector<TCustomizeEntry> CustomizeEntries() const;
  /// Hides or shows every item as the entries' check marks say, then saves.
  void ApplyCustomizeEntries(const std::vector<TCustomizeEntry>& entries);
  /// The entries with the check marks that the menu shows now.
  static std::vector<TCustomizeEntry> EntriesOfMenu(const TPopupMenuEmulator& menu);
  /// Shows every control and every toolbar's default tools again, then saves.
  void ResetHiddenItems();

  ui::WindowHandle Window() const { return HandleIfAllocated(); }
  ui::WindowHandle ParentWindowHandle() const;

 protected:
  void DestroyWindowHandle() override;
  void ShowIfDue(TSLControl* control);
  void InsertInto(std::vector<TSLControl*>& list, int index, TSLControl* control);
  void MoveToOverflow(TSLControl* control, bool atFront, bool splitToolBars, const TRect& avail);
  void OverflowFrom(TSLControl* control, const TRect& avail);
  void SplitToolBarControl(TSLToolBarControl* control, const TRect& avail);
  /// Those placed before the control that crossed the limit and now lie under the tail go first.
  void OverflowCoveredControls(std::size_t crossing, const TRect& avail);

 private:
  void OnListClosed(Message& message);
  void ShowHintOfHot();
  void RepaintControl(TSLControl* control);
  void PlaceControl(TSLControl* control, std::int32_t x, std::int32_t width, std::int32_t height);

  std::unique_ptr<TToolbarStyler> styler_;
  bool hintTimer_ = false;
  /// The control whose hint shows once the mouse rests; not owned.
  TSLControl* hintControl_ = nullptr;
};

/// The line with customising on and the toolbar look's own background.
class TControlLine : public TStatusLine {
 public:
  TControlLine(Control* parent, TLinePlacement placement);
  std::unique_ptr<TToolbarStyler> CreateStyler() override;
};

}  // namespace ventrolo
