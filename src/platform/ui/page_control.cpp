#include "platform/ui/page_control.h"

#include <QApplication>
#include <QFrame>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

#include "platform/ui/accelerators.h"
#include "platform/ui/form.h"
#include "platform/ui/paint.h"
#include "platform/ui/text_codec.h"
#include "platform/ui/window_record.h"

namespace ventrolo::ui {
namespace {

/// The height of the tab row before the control has a window to measure it with.
constexpr int kDefaultTabHeight = 24;
/// The space between the frame of the pages and the sheet inside it.
constexpr int kPageInset = 4;
/// Names the frame drawn around the pages.
constexpr char kPaneName[] = "ventroloPagePane";

QFrame* PaneOf(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  return widget ? widget->findChild<QFrame*>(QLatin1String(kPaneName), Qt::FindDirectChildrenOnly) : nullptr;
}

QTabBar* TabBarOf(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  return widget ? widget->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MakeTabBar(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  auto* bar = new QTabBar(widget);
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setExpanding(false);
  bar->setDrawBase(true);
  QObject::connect(bar, &QTabBar::currentChanged, bar, [window](int index) {
    if (index < 0) return;
    if (auto* pages = dynamic_cast<PageControl*>(ControlOfWindow(window))) pages->SelectTab(index);
  });
  bar->show();
  auto* pane = new QFrame(widget);
  pane->setObjectName(QLatin1String(kPaneName));
  pane->setFrameShape(QFrame::StyledPanel);
  pane->setFocusPolicy(Qt::NoFocus);
  pane->lower();
  pane->show();
}

/// Shows the captions as the tabs with the one at `current` selected, without telling the control.
void SyncTabBar(WindowHandle window, const std::vector<std::string>& captions, int current, int width) {
  QTabBar* bar = TabBarOf(window);
  if (!bar) return;
  const QSignalBlocker quiet(bar);
  const int count = static_cast<int>(captions.size());
  while (bar->count() > count) bar->removeTab(bar->count() - 1);
  for (int index = 0; index < count; ++index) {
    const QString text = detail::FromCodePage(captions[static_cast<std::size_t>(index)]);
    if (index < bar->count()) {
      bar->setTabText(index, text);
    } else {
      bar->addTab(text);
    }
  }
  bar->setCurrentIndex(current);
  const int tabHeight = bar->sizeHint().height();
  bar->setGeometry(0, 0, std::max(width, 0), tabHeight);
  if (QFrame* pane = PaneOf(window)) {
    QWidget* widget = detail::WidgetOf(window);
    // The frame starts under the base line of the tabs, so that the selected tab opens into it.
    const int top = tabHeight - 2;
    pane->setGeometry(0, top, std::max(width, 0), std::max(widget->height() - top, 0));
    pane->lower();
  }
  bar->raise();
}

int TabRowHeight(WindowHandle window) {
  QTabBar* bar = window ? TabBarOf(window) : nullptr;
  if (!bar) return kDefaultTabHeight;
  return bar->count() > 0 ? bar->sizeHint().height() : QTabBar().sizeHint().height();
}

void SetNoFocus(WindowHandle window) {
  if (QWidget* widget = detail::WidgetOf(window)) widget->setFocusPolicy(Qt::NoFocus);
}

bool FocusWithin(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  QWidget* focus = QApplication::focusWidget();
  return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

/// The focus goes to the first control of the window, in tab order, that takes it by Tab.
void FocusFirstIn(WindowHandle window) {
  QWidget* widget = detail::WidgetOf(window);
  if (!widget) return;
  for (QWidget* next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
    if (widget->isAncestorOf(next) && next->isVisibleTo(widget) && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus) != 0) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void FillWithFormColour(WinControl& control) {
  if (const Form* form = ParentFormOf(&control)) SetBackgroundColour(control.HandleIfAllocated(), form->Colour());
}

}  // namespace

// TabSheet

TabSheet::TabSheet(Component* owner) : WinControl(owner) { SetBounds(RectOfSize(0, 0, 200, 150)); }

TabSheet::~TabSheet() {
  MarkDestroying();
  LeavePageControl();
}

void TabSheet::LeavePageControl() {
  if (pageControl_) pageControl_->RemoveSheet(this);
}

const MessageClass& TabSheet::StaticClass() {
  static const MessageClass kClass("TabSheet", &WinControl::StaticClass());
  return kClass;
}

void TabSheet::SetPageControl(PageControl* pageControl) {
  if (pageControl == pageControl_) return;
  LeavePageControl();
  SetParent(pageControl);
  if (pageControl) pageControl->InsertSheet(this);
}

void TabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  if (pageControl_) pageControl_->SheetsChanged();
}

int TabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& sheets = pageControl_->sheets_;
  return static_cast<int>(std::find(sheets.begin(), sheets.end(), this) - sheets.begin());
}

void TabSheet::TakePlaceOf(TabSheet& other) {
  PageControl* pageControl = other.pageControl_;
  if (!pageControl || &other == this) return;
  LeavePageControl();
  auto& sheets = pageControl->sheets_;
  *std::find(sheets.begin(), sheets.end(), &other) = this;
  if (pageControl->active_ == &other) pageControl->active_ = this;
  other.pageControl_ = nullptr;
  pageControl_ = pageControl;
  SetParent(pageControl);
  pageControl->SheetsChanged();
}

void TabSheet::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Window;
  params.frame.Set(FrameOption::ClipChildren);
}

void TabSheet::CreateWindowHandle(const CreateParams& params) {
  WinControl::CreateWindowHandle(params);
  SetNoFocus(HandleIfAllocated());
  FillWithFormColour(*this);
}

void TabSheet::TextChanged() {
  WinControl::TextChanged();
  if (pageControl_) pageControl_->SheetsChanged();
}

// PageControl

PageControl::PageControl(Component* owner) : WinControl(owner) {
  SetBounds(RectOfSize(0, 0, 289, 193));
  SetTabStop(true);
}

PageControl::~PageControl() {
  MarkDestroying();
  for (TabSheet* sheet : sheets_) sheet->pageControl_ = nullptr;
  sheets_.clear();
  active_ = nullptr;
}

const MessageClass& PageControl::StaticClass() {
  static const MessageClass kClass("PageControl", &WinControl::StaticClass());
  return kClass;
}

TabSheet* PageControl::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return sheets_[static_cast<std::size_t>(index)];
}

int PageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

bool PageControl::SetActivePage(TabSheet* sheet) {
  if (!sheet || sheet->pageControl_ != this || !sheet->TabVisible()) return false;
  Activate(sheet);
  return true;
}

bool PageControl::SelectNextPage(bool forward) {
  const std::vector<TabSheet*> tabs = SheetsWithTabs();
  if (tabs.size() < 2) return false;
  const auto at = std::find(tabs.begin(), tabs.end(), active_);
  const auto count = static_cast<std::ptrdiff_t>(tabs.size());
  const std::ptrdiff_t index = at == tabs.end() ? 0 : at - tabs.begin();
  const std::ptrdiff_t next = (index + (forward ? 1 : count - 1)) % count;
  Activate(tabs[static_cast<std::size_t>(next)]);
  return true;
}

TRect PageControl::PageRect() {
  const int tabs = TabRowHeight(HandleIfAllocated());
  const TRect bounds = Bounds();
  return RectOfSize(kPageInset, tabs + kPageInset, std::max(bounds.Width() - 2 * kPageInset, 0),
                    std::max(bounds.Height() - tabs - 2 * kPageInset, 0));
}

TRect PageControl::TabRect(const TabSheet* sheet) {
  const std::vector<TabSheet*> tabs = SheetsWithTabs();
  const auto at = std::find(tabs.begin(), tabs.end(), sheet);
  QTabBar* bar = HandleAllocated() ? TabBarOf(HandleIfAllocated()) : nullptr;
  if (at == tabs.end() || !bar) return {};
  const QRect tab = bar->tabRect(static_cast<int>(at - tabs.begin()));
  const QPoint origin = bar->pos();
  return RectOfSize(origin.x() + tab.x(), origin.y() + tab.y(), tab.width(), tab.height());
}

void PageControl::GetCreateParams(CreateParams& params) {
  WinControl::GetCreateParams(params);
  params.kind = WindowKind::Window;
  params.frame.Set(FrameOption::ClipChildren);
}

void PageControl::CreateWindowHandle(const CreateParams& params) {
  WinControl::CreateWindowHandle(params);
  const WindowHandle window = HandleIfAllocated();
  SetNoFocus(window);
  FillWithFormColour(*this);
  MakeTabBar(window);
  SheetsChanged();
}

void PageControl::BoundsChanged() {
  WinControl::BoundsChanged();
  SheetsChanged();
}

void PageControl::InsertSheet(TabSheet* sheet) {
  sheet->pageControl_ = this;
  sheets_.push_back(sheet);
  SheetsChanged();
}

void PageControl::RemoveSheet(TabSheet* sheet) {
  const auto at = std::find(sheets_.begin(), sheets_.end(), sheet);
  if (at == sheets_.end()) return;
  const bool hadFocus = sheet == active_ && sheet->HandleAllocated() && FocusWithin(sheet->HandleIfAllocated());
  sheets_.erase(at);
  sheet->pageControl_ = nullptr;
  if (sheet == active_) {
    active_ = nullptr;
    // The sheet that followed takes its place, or the one before it at the end.
    const std::vector<TabSheet*> tabs = SheetsWithTabs();
    if (!tabs.empty()) active_ = tabs.back();
    for (TabSheet* candidate : tabs) {
      if (candidate->PageIndex() >= static_cast<int>(at - sheets_.begin())) {
        active_ = candidate;
        break;
      }
    }
  }
  if (Destroying()) return;
  SheetsChanged();
  if (hadFocus && active_ && active_->HandleAllocated()) FocusFirstIn(active_->HandleIfAllocated());
}

std::vector<TabSheet*> PageControl::SheetsWithTabs() const {
  std::vector<TabSheet*> tabs;
  std::copy_if(sheets_.begin(), sheets_.end(), std::back_inserter(tabs),
               [](const TabSheet* sheet) { return sheet->TabVisible(); });
  return tabs;
}

void PageControl::SheetsChanged() {
  if (syncing_ || Destroying()) return;
  syncing_ = true;
  const std::vector<TabSheet*> tabs = SheetsWithTabs();
  // Until a page is chosen the first tab's shows, whichever sheet's tab appeared first.
  if (!activeChosen_ || std::find(tabs.begin(), tabs.end(), active_) == tabs.end()) {
    active_ = tabs.empty() ? nullptr : tabs.front();
  }
  const TRect page = PageRect();
  for (TabSheet* sheet : sheets_) {
    sheet->SetBounds(page);
    sheet->SetVisible(sheet == active_);
  }
  if (HandleAllocated()) {
    std::vector<std::string> captions;
    for (const TabSheet* sheet : tabs) captions.push_back(sheet->Text());
    const auto current = std::find(tabs.begin(), tabs.end(), active_) - tabs.begin();
    SyncTabBar(HandleIfAllocated(), captions, active_ ? static_cast<int>(current) : -1, Bounds().Width());
  }
  syncing_ = false;
}

void PageControl::Activate(TabSheet* sheet) {
  activeChosen_ = true;
  if (sheet == active_) return;
  const bool hadFocus = HandleAllocated() && FocusWithin(HandleIfAllocated());
  active_ = sheet;
  SheetsChanged();
  if (hadFocus && sheet->HandleAllocated()) FocusFirstIn(sheet->HandleIfAllocated());
}

void PageControl::SelectTab(int tab) {
  const std::vector<TabSheet*> tabs = SheetsWithTabs();
  if (tab >= 0 && static_cast<std::size_t>(tab) < tabs.size()) Activate(tabs[static_cast<std::size_t>(tab)]);
}

bool PageControl::DialogKey(int virtualKey) {
  const KeyModifiers modifiers = CurrentModifiers();
  if (virtualKey == key::kTab && (modifiers & kAccelControl) != 0 && HandleAllocated() &&
      FocusWithin(HandleIfAllocated())) {
    SelectNextPage((modifiers & kAccelShift) == 0);
    return true;
  }
  return WinControl::DialogKey(virtualKey);
}

}  // namespace ventrolo::ui
