// A page control and its tab sheets. The page control shows a row of tabs above its client area; each tab
// sheet is a child window that fills that area, and only the sheet of the selected tab is shown. Sheets
// come and go at run time; a sheet whose tab is hidden keeps its place but cannot be selected. Ctrl+Tab
// and Ctrl+Shift+Tab select the next and the previous sheet while the focus is on one of the sheets.
#pragma once

#include <vector>

#include "platform/ui/control.h"

namespace ventrolo::ui {

class PageControl;

class TabSheet : public WinControl {
 public:
  explicit TabSheet(Component* owner);
  ~TabSheet() override;
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  PageControl* GetPageControl() const { return pageControl_; }
  /// Moves the sheet into the page control (after its other sheets), or out of any with nullptr.
  void SetPageControl(PageControl* pageControl);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  /// The position among the page control's sheets; -1 outside one.
  int PageIndex() const;
  /// Takes the other sheet's place and selection in its page control; the other sheet leaves it.
  void TakePlaceOf(TabSheet& other);

 protected:
  void GetCreateParams(CreateParams& params) override;
  void CreateWindowHandle(const CreateParams& params) override;
  void TextChanged() override;
  /// Gives up the sheet's tab while its controls still live, so that a focus on one of them passes to the
  /// sheet shown next; for the destructors of derived classes.
  void LeavePageControl();

 private:
  friend class PageControl;
  PageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

class PageControl : public WinControl {
 public:
  explicit PageControl(Component* owner);
  ~PageControl() override;
  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  int PageCount() const { return static_cast<int>(sheets_.size()); }
  /// The sheet at the position; nullptr outside 0 .. PageCount() - 1.
  TabSheet* Page(int index) const;
  TabSheet* ActivePage() const { return active_; }
  int ActivePageIndex() const;
  /// Shows the sheet, which must be one of this control's with a visible tab; false otherwise.
  bool SetActivePage(TabSheet* sheet);
  /// Selects the next (or previous) sheet with a visible tab, going round; false when none other is.
  bool SelectNextPage(bool forward);
  /// The user's choice of a tab, by its position among the visible tabs; a position past them is ignored.
  void SelectTab(int tab);
  /// Where the sheets lie, in the control's client coordinates: inside the frame below the tabs.
  TRect PageRect();
  /// Where the tab of the sheet lies, in the control's client coordinates; empty for a sheet without a
  /// shown tab or before the control has a window.
  TRect TabRect(const TabSheet* sheet);

 protected:
  void GetCreateParams(CreateParams& params) override;
  void CreateWindowHandle(const CreateParams& params) override;
  void BoundsChanged() override;

 private:
  friend class TabSheet;
  void InsertSheet(TabSheet* sheet);
  void RemoveSheet(TabSheet* sheet);
  /// Brings the tabs, the sheets' bounds and which sheet shows in line with the sheets.
  void SheetsChanged();
  std::vector<TabSheet*> SheetsWithTabs() const;
  void Activate(TabSheet* sheet);
  bool DialogKey(int virtualKey) override;

  std::vector<TabSheet*> sheets_;
  TabSheet* active_ = nullptr;
  /// Whether the user or the program has chosen the page shown.
  bool activeChosen_ = false;
  bool syncing_ = false;
};

}  // namespace ventrolo::ui
