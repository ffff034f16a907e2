#include "owl/message_dialog.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/resources.h"
#include "base/strings.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/desktop_metrics.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/system_colours.h"
#include "system/clock.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

using namespace ui;  // style bits and messages

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;
constexpr int kMargin = 12;
constexpr int kListLimit = 500;
/// Room that the text area needs around its text.
constexpr int kTextPadding = 10;

constexpr std::int32_t kTextId = 50;
constexpr std::int32_t kRememberId = 51;
constexpr std::int32_t kCountDownId = 52;
constexpr std::int32_t kCountDownTimer = 1;
constexpr std::int32_t kBeepTimer = 2;
constexpr int kCountDownPeriod = 500;
constexpr int kBeepPeriod = 1000;
constexpr std::int32_t kLongestCountDown = 59 * 60 + 59;

constexpr std::int32_t kIdHelpResult = 9;
constexpr std::int32_t kIdExtra = 112;

constexpr std::uint16_t kFirstCaptionId = 8300;
constexpr ResId kRememberWithDefault{8320};
constexpr ResId kRememberSoleAnswer{8321};
constexpr ResId kRememberPerRun{8322};

struct ButtonEntry {
  std::int32_t code;
  std::int32_t id;
};
constexpr ButtonEntry kButtons[] = {{mbc::kOk, 1},         {mbc::kYes, 6},       {mbc::kNo, 7},
                                    {mbc::kAbort, 3},      {mbc::kRetry, 4},     {mbc::kIgnore, 5},
                                    {mbc::kYesToAll, 107}, {mbc::kNoToAll, 108}, {mbc::kNinth, 109},
                                    {mbc::kCancel, 2},     {mbc::kHelp, 9},      {mbc::kExtra, kIdExtra}};

std::string OneLine(std::string_view caption) {
  std::string line;
  for (std::size_t at = 0; at < caption.size(); ++at) {
    const char c = caption[at];
    if (c == '\r' || c == '\n') {
      if (at + 1 < caption.size() && (caption[at + 1] == '\r' || caption[at + 1] == '\n') && caption[at + 1] != c) ++at;
      line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

std::string CrLfLines(std::string_view text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      if (at + 1 < text.size() && (text[at + 1] == '\r' || text[at + 1] == '\n') && text[at + 1] != c) ++at;
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  return lines;
}

std::string ButtonCaption(std::int32_t code) {
  std::string caption;
  if (!LoadResStr(ResId{static_cast<std::uint16_t>(kFirstCaptionId + code)}, caption)) caption = "OK";
  return caption;
}

/// The character after the first single "&"; 0 when there is none.
char MnemonicOf(std::string_view text) {
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] != '&') continue;
    if (text[at + 1] == '&') {
      ++at;
      continue;
    }
    return UpperChar(text[at + 1]);
  }
  return 0;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 2;
  }
  return lines;
}

struct TextBox {
  int width = 0;
  int height = 0;
  int textWidth = 0;
  int textHeight = 0;
};

struct BoxLimits {
  int minWidth = 0;
  int maxWidth = 0;
  int minHeight = 0;
  int maxHeight = 0;
};

BoxLimits LimitsOfScreen() {
  const int screenWidth = std::max(SystemMetric(SystemMetricId::ScreenWidth), 640);
  const int screenHeight = std::max(SystemMetric(SystemMetricId::ScreenHeight), 480);
  return {screenWidth / 6, screenWidth * 2 / 3, screenHeight / 10, screenHeight * 2 / 5};
}

/// Grows the box from three quarters of the width range in steps until the text fits.
TextBox FitTextBox(WindowHandle textWindow, std::string_view text, int requestedWidth, const BoxLimits& limits) {
  const int startWidth = limits.minWidth + 3 * (limits.maxWidth - limits.minWidth) / 4;
  const int widthStep = std::max((limits.maxWidth - startWidth) / 10, 1);
  const int heightStep = std::max((limits.maxHeight - limits.minHeight) / 10, 1);
  int keep = 0;
  TextBox box;
  if (requestedWidth <= startWidth) {
    keep = std::max(requestedWidth, limits.minWidth);
    box = {startWidth, limits.minHeight};
  } else if (requestedWidth < limits.maxWidth) {
    keep = requestedWidth;
    const int steps = (requestedWidth - startWidth + widthStep - 1) / widthStep;
    box = {startWidth + steps * widthStep, limits.minHeight + steps * heightStep};
  } else {
    keep = limits.maxWidth;
    box = {limits.maxWidth, limits.maxHeight};
  }
  TPoint measured;
  while (box.width <= limits.maxWidth) {
    measured = WrappedTextExtent(textWindow, text, box.width - kTextPadding);
    measured = {measured.X + kTextPadding, measured.Y + kTextPadding};
    if (measured.Y < box.height) return {std::max(keep, measured.X), measured.Y, measured.X, measured.Y};
    box.width += widthStep;
    box.height += heightStep;
  }
  const int line = std::max(LineHeight(textWindow), 1);
  TextBox result;
  result.textWidth = measured.X;
  result.textHeight = measured.Y;
  result.height = (limits.maxHeight / line) * line;
  if (result.height + line <= limits.maxHeight) result.height += line;
  result.width = std::max(measured.X, keep);
  return result;
}

}  // namespace

std::int32_t ButtonCodeToID(std::int32_t code) {
  for (const ButtonEntry& entry : kButtons) {
    if (entry.code == code) return entry.id;
  }
  return 0;
}

std::int32_t IDToButtonCode(std::int32_t id) {
  switch (id) {
    case 1:
      return mbc::kOk;
    case 2:
      return mbc::kCancel;
    case 3:
      return mbc::kAbort;
    case 4:
      return mbc::kRetry;
    case 5:
      return mbc::kIgnore;
    case 6:
      return mbc::kYes;
    case 7:
      return mbc::kNo;
    case 9:
      return mbc::kHelp;
    default:
      return id >= 100 && id <= kIdExtra ? id - 100 : 0;
  }
}

// TMessageText

void TMessageText::CreateWindowHandle(const CreateParams& params) {
  TOWLMemo::CreateWindowHandle(params);
  // The text reads like a label: no frame, the dialog's colour.
  SetFrameVisible(HandleIfAllocated(), false);
  if (const Form* form = ParentFormOf(this)) SetControlColour(HandleIfAllocated(), form->Colour());
}

TMessageText::TMessageText(Control* parent, std::string_view text)
    : TOWLMemo(parent, kTextId, text, RectOfSize(0, 0, 10, 10), 0) {
  SetReadOnly(true);
  SetWordWrap(true);
  SetBars(ScrollBars::None);
  // A wrapped text scrolls no line sideways: without this a line wider than the box runs out of it.
  WindowFrame frame = GetStyle();
  for (const FrameOption cleared :
       {FrameOption::TabStop, FrameOption::Border, FrameOption::HorizontalScrollBar, FrameOption::VerticalScrollBar}) {
    frame.Set(cleared, false);
  }
  SetStyle(frame);
}

const MessageClass& TMessageText::StaticClass() {
  static const MessageClass kClass("TMessageText", &TOWLMemo::StaticClass());
  return kClass;
}

// TMessageDialog

struct TMessageDialog::Layout {
  int textLeft = 0;
  int textTop = kMargin;
  TextBox text;
  int iconHeight = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  bool listWidenedText = false;
  TRect listBounds;
};

TMessageDialog::TMessageDialog(WindowHandle owner, std::string_view text, std::string_view caption,
                               std::vector<std::string> items, std::int32_t* indexRef,
                               std::span<const std::int32_t> codes)
    : TDialog(kTitled, nullptr, OneLine(caption)),
      items_(std::move(items)),
      indexRef_(indexRef),
      codes_(codes.begin(), codes.end()) {
  SetParentWindow(owner);
  SetStyle(GetStyle().With(FrameOption::SystemMenu));
  SetIcons(kIconSystemMenu);
  ChildHandlers().Set(kCountDownId, [this](std::uint16_t) { OnCountDownClick(); });
  if (const auto face = SystemColour(kColourButtonFace)) SetColour(*face);
  text_ = new TMessageText(this, CrLfLines(text));
  const int iconWidth = SystemMetric(SystemMetricId::IconWidth);
  const int iconHeight = SystemMetric(SystemMetricId::IconHeight);
  image_ = new ImageControl(this);
  image_->SetParent(this);
  image_->SetBounds(RectOfSize(kMargin, kMargin, iconWidth, iconHeight));
  image_->SetIcon(StandardIcon::Information);
  image_->Hide();
  if (indexRef_ && (*indexRef_ < 0 || *indexRef_ >= static_cast<std::int32_t>(items_.size()))) *indexRef_ = 0;
  if (!items_.empty()) {
    checkList_ = new CheckListBox(this);
    checkList_->SetParent(this);
    checkList_->SetId(0);
    checkList_->onClickCheck = [this](int index) { ListClicked(index); };
  }
}

TMessageDialog::~TMessageDialog() {
  if (HandleAllocated()) {
    KillTimer(HandleIfAllocated(), kCountDownTimer);
    KillTimer(HandleIfAllocated(), kBeepTimer);
  }
  buttons_.clear();
}

const MessageClass& TMessageDialog::StaticClass() {
  static const MessageClass kClass("TMessageDialog", &TDialog::StaticClass());
  return kClass;
}

bool TMessageDialog::HasOption(std::int32_t option) const {
  return std::find(codes_.begin(), codes_.end(), option) != codes_.end();
}

void TMessageDialog::ApplyCodes() {
  for (std::size_t at = 0; at < codes_.size(); ++at) {
    const std::int32_t element = codes_[at];
    const std::int32_t code = element & 0xFF;
    if (element & mbc::kFlagTopMost) SetStyle(GetStyle().With(FrameOption::StayOnTop));
    if (code >= mbc::kOk && code <= mbc::kHelp) {
      AddButton(element);
      continue;
    }
    switch (code) {
      case mbc::kOkCancel:
        AddButton(mbc::kOk | mbc::kFlagDefault);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kAbortRetryIgnore:
        AddButton(mbc::kAbort | mbc::kFlagCancel);
        AddButton(mbc::kRetry | mbc::kFlagDefault);
        AddButton(mbc::kIgnore);
        break;
      case mbc::kYesNoCancel:
        AddButton(mbc::kYes | mbc::kFlagDefault);
        AddButton(mbc::kNo);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kYesNo:
        AddButton(mbc::kYes | mbc::kFlagDefault);
        AddButton(mbc::kNo | mbc::kFlagCancel);
        break;
      case mbc::kRetryCancel:
        AddButton(mbc::kRetry | mbc::kFlagDefault);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kWarning:
        SetIcon(StandardIcon::Warning);
        defaultCaption_ = "Warning";
        break;
      case mbc::kInformation:
        SetIcon(StandardIcon::Information);
        defaultCaption_ = "Information";
        break;
      case mbc::kError:
        SetIcon(StandardIcon::Error);
        defaultCaption_ = "Error";
        break;
      case mbc::kQuestion:
        SetIcon(StandardIcon::Question);
        defaultCaption_ = "Question";
        break;
      case mbc::kCentreText:
        CenterText();
        break;
      case mbc::kCountDown:
        noPause_ = (element & mbc::kFlagPersist) != 0;
        if (at + 1 < codes_.size()) countDown_ = std::clamp(codes_[++at], 0, kLongestCountDown);
        break;
      case mbc::kBeep:
        beep_ = true;
        beepPersists_ = (element & mbc::kFlagPersist) != 0;
        break;
      case mbc::kPerRun:
        perRun_ = true;
        break;
      default:
        break;
    }
  }
  if (Text().empty()) SetText(defaultCaption_);
}

void TMessageDialog::AddButton(std::int32_t codeWithFlags) {
  const std::int32_t code = codeWithFlags & 0xFF;
  const std::int32_t id = ButtonCodeToID(code);
  if (id == 0) return;
  auto* button = new TOWLButton(this, id, ButtonCaption(code), RectOfSize(0, 0, kButtonWidth, kButtonHeight),
                                (codeWithFlags & mbc::kFlagDefault) != 0);
  if (codeWithFlags & mbc::kFlagCancel) button->SetCancel(true);
  if (codeWithFlags & mbc::kFlagBold) button->SetBoldCaption(true);
  if (code == mbc::kYesToAll || code == mbc::kNoToAll) {
    if (const auto glyph =
            sys::FindResource(sys::kResourceBitmap, code == mbc::kYesToAll ? "YesToAllBitmap" : "NoToAllBitmap")) {
      button->SetGlyph(*glyph);
    }
  }
  buttons_.push_back(button);
}

void TMessageDialog::AddHelpButton(std::int32_t helpContext) {
  auto* button =
      new TOWLButton(this, kIdHelpResult, IntToText(helpContext), RectOfSize(0, 0, kButtonWidth, kButtonHeight), false);
  buttons_.push_back(button);
}

void TMessageDialog::AddExtraButton(std::string_view caption) {
  auto* button = new TOWLButton(this, kIdExtra, caption, RectOfSize(0, 0, kButtonWidth, kButtonHeight), false);
  button->SetCancel(false);
  buttons_.push_back(button);
}

void TMessageDialog::SetIcon(StandardIcon icon) {
  image_->SetIcon(icon);
  hasKind_ = icon != StandardIcon::None;
}

void TMessageDialog::AddSoleAnswerFallback() {
  const bool onlyHelp = buttons_.size() == 1 && buttons_.front()->GetControlId() == kIdHelpResult;
  if (buttons_.empty() || onlyHelp) AddButton(mbc::kCancel | mbc::kFlagDefault | mbc::kFlagCancel);
}

TOWLButton* TMessageDialog::SoleAnswer() const {
  const auto isHelp = [](const TOWLButton* button) { return button->GetControlId() == kIdHelpResult; };
  if (buttons_.size() == 1) return buttons_.front();
  if (buttons_.size() != 2 || isHelp(buttons_[0]) == isHelp(buttons_[1])) return nullptr;
  return isHelp(buttons_[0]) ? buttons_[1] : buttons_[0];
}

std::int32_t TMessageDialog::SoleAnswerId() const {
  const TOWLButton* sole = SoleAnswer();
  return sole ? sole->GetControlId() : 0;
}

void TMessageDialog::SetupWindow() {
  AddSoleAnswerFallback();
  TDialog::SetupWindow();
  if (TOWLButton* sole = SoleAnswer()) {
    sole->SetDefault(true);
    sole->SetCancel(true);
  }
  LayOut();
  ApplyRememberedAnswer();
  const bool canCancel =
      std::any_of(buttons_.begin(), buttons_.end(), [](auto* b) { return b->GetControlId() == kIdCancel; });
  SetSystemCloseEnabled(canCancel);
  ChooseCancelAndDefault();
  StartTimers();
  if (checkList_ && checkList_->CanFocus()) checkList_->SetFocus();
  CenterWindowOnMonitor(Handle());
}

void TMessageDialog::LayOut() {
  Layout layout;
  const int iconWidth = SystemMetric(SystemMetricId::IconWidth);
  layout.iconHeight = hasKind_ ? SystemMetric(SystemMetricId::IconHeight) : 0;
  if (hasKind_) image_->Show();
  layout.textLeft = hasKind_ ? kMargin + iconWidth + kMargin : kMargin;
  const int count = static_cast<int>(buttons_.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap + 2 * kMargin;
  const int captionWidth = CaptionTextWidth(Text()) + 3 * SystemMetric(SystemMetricId::SmallIconWidth);
  const int requested = std::max(rowWidth, captionWidth) - layout.textLeft - kMargin;
  const BoxLimits limits = LimitsOfScreen();
  const WindowHandle textWindow = text_->Handle();
  layout.text = FitTextBox(textWindow, text_->Text(), requested, limits);
  if (layout.text.textHeight > layout.text.height) text_->SetBars(ScrollBars::Vertical);
  if (centreText_) ui::SetFrame(textWindow, FrameOf(textWindow));
  if (layout.iconHeight + kMargin > layout.text.height + kMargin) {
    layout.textTop = kMargin + (layout.iconHeight - layout.text.height) / 2;
  }
  PlaceCheckList(layout);
  text_->SetBounds(RectOfSize(layout.textLeft, layout.textTop, layout.text.width, layout.text.height));
  layout.clientWidth = layout.text.width + layout.textLeft + kMargin;
  if (checkList_) {
    const int left = std::max(layout.textLeft, (layout.clientWidth - layout.listBounds.Width()) / 2);
    layout.listBounds = RectOfSize(left, layout.listBounds.Top, layout.listBounds.Width(), layout.listBounds.Height());
    checkList_->SetBounds(layout.listBounds);
  }
  const int contentBottom = checkList_ ? layout.listBounds.Bottom - layout.textTop + 13 : layout.text.height + kMargin;
  layout.clientHeight = std::max(kMargin + layout.iconHeight, contentBottom) + kMargin;
  const int buttonTop = layout.clientHeight;
  layout.clientHeight += kButtonHeight + kMargin;
  PlaceFooter(layout);
  PlaceButtons(buttonTop, layout.clientWidth);
  SetBounds(RectOfSize(Left(), Top(), layout.clientWidth, layout.clientHeight));
}

void TMessageDialog::PlaceCheckList(Layout& layout) {
  if (!checkList_) return;
  FillCheckList();
  const WindowHandle list = checkList_->Handle();
  const int itemHeight = std::max(ItemHeight(list), 1);
  const int glyph = CheckBoxGlyphSize().width;
  const int widest = WidestItemWidth(list) + glyph * 3 / 2 + kTextPadding;
  const int count = static_cast<int>(items_.size());
  int width = layout.text.width;
  int rows = count;
  if (count < 10 || HasOption(mbc::kListOneColumn)) {
    width = std::min(width, widest);
    SetColumnWidth(list, 0);
  } else {
    const int columns = std::max(width / std::max(widest, 1), 1);
    rows = (count + columns - 1) / columns;
    SetColumnWidth(list, width / columns);
  }
  if (count < 10 || HasOption(mbc::kListOneColumn)) width = std::max(width, widest);
  int height = itemHeight * rows + kTextPadding / 2;
  if (height + layout.text.height > kListLimit) height = std::max(kListLimit - layout.text.height, 2 * itemHeight);
  if (width > layout.text.width) {
    layout.text.width = width;
    layout.listWidenedText = true;
  }
  const int top = layout.textTop + layout.text.height + itemHeight / 2;
  layout.listBounds = RectOfSize(layout.textLeft, top, width, height);
  if (!HasOption(mbc::kListOwnColour)) SetControlColour(list, Colour());
  SetFrameVisible(list, !HasOption(mbc::kListNoBorder));
}

void TMessageDialog::PlaceFooter(Layout& layout) {
  const TPoint glyph{CheckBoxGlyphSize().width, CheckBoxGlyphSize().height};
  int rowHeight = 0;
  int boxWidth = 0;
  int labelWidth = 0;
  if (countDown_ > 0) {
    countDownLabel_ = new TOWLStatic(this, kCountDownId, CountDownText(countDown_), RectOfSize(0, 0, 10, 10), 0);
    const TPoint extent = TextExtent(countDownLabel_->Handle(), countDownLabel_->Text());
    labelWidth = extent.X + 4;
    countDownLabel_->SetBounds(RectOfSize(0, 0, labelWidth, extent.Y));
    rowHeight = extent.Y;
  }
  if (!key_.empty()) {
    rememberBox_ = new TOWLCheckBox(this, kRememberId, "", RectOfSize(kMargin, 0, 10, 10), nullptr);
    std::string caption = LoadResStr(SoleAnswer() ? kRememberSoleAnswer : kRememberWithDefault);
    if (perRun_) caption += LoadResStr(kRememberPerRun);
    rememberBox_->SetText(caption);
    const TPoint extent = TextExtent(rememberBox_->Handle(), caption);
    boxWidth = extent.X + 2 * glyph.X + kButtonGap;
    const int boxHeight = std::min(std::max(glyph.Y, extent.Y), 2 * extent.Y) + 4;
    rememberBox_->SetBounds(RectOfSize(kMargin, 0, boxWidth, boxHeight));
    rowHeight = std::max(rowHeight, boxHeight);
  }
  if (rowHeight == 0) return;
  const int needed = boxWidth + 2 * kMargin + (countDownLabel_ && rememberBox_ ? labelWidth + kMargin : 0);
  layout.clientWidth = std::max(layout.clientWidth, needed);
  layout.clientHeight += rowHeight + kMargin;
}

void TMessageDialog::PlaceButtons(int top, int clientWidth) {
  const int count = static_cast<int>(buttons_.size());
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  int left = (clientWidth - rowWidth) / 2;
  for (TOWLButton* button : buttons_) {
    button->SetBounds(RectOfSize(left, top, kButtonWidth, kButtonHeight));
    left += kButtonWidth + kButtonGap;
  }
  const int footerTop = top + kButtonHeight + kMargin;
  if (rememberBox_)
    rememberBox_->SetBounds(RectOfSize(kMargin, footerTop, rememberBox_->Width(), rememberBox_->Height()));
  if (countDownLabel_) {
    const int labelLeft =
        rememberBox_ ? clientWidth - countDownLabel_->Width() - kMargin : (clientWidth - countDownLabel_->Width()) / 2;
    countDownLabel_->SetBounds(RectOfSize(labelLeft, footerTop, countDownLabel_->Width(), countDownLabel_->Height()));
  }
}

void TMessageDialog::FillCheckList() {
  const WindowHandle list = checkList_->Handle();
  checkList_->ClearItems();
  for (const std::string& item : items_) {
    const bool disabled = !item.empty() && item.front() == '~';
    const std::string shown = disabled ? item.substr(1) : item;
    const int index = checkList_->AddItem(shown);
    SetItemEnabled(list, index, !disabled);
  }
  const int preset = indexRef_ ? *indexRef_ : -1;
  if (preset >= 0 && preset < static_cast<int>(items_.size()) &&
      (ItemEnabled(list, preset) || HasOption(mbc::kListDisabledPreset))) {
    SetItemChecked(list, preset, true);
  }
  if (FirstCheckedItem() < 0) {
    for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
      if (!ItemEnabled(list, index)) continue;
      SetItemChecked(list, index, true);
      break;
    }
  }
}

int TMessageDialog::FirstCheckedItem() const {
  if (!checkList_ || !checkList_->HandleAllocated()) return -1;
  for (int index = 0; index < static_cast<int>(items_.size()); ++index) {
    if (ItemChecked(checkList_->HandleIfAllocated(), index)) return index;
  }
  return -1;
}

void TMessageDialog::CheckOnly(int index) {
  const WindowHandle list = checkList_->HandleIfAllocated();
  for (int row = 0; row < static_cast<int>(items_.size()); ++row) SetItemChecked(list, row, row == index);
}

void TMessageDialog::ListClicked(int index) {
  const WindowHandle list = checkList_->HandleIfAllocated();
  if (index < 0 || !list) return;
  if (ItemEnabled(list, index)) {
    CheckOnly(index);
  } else {
    SetItemChecked(list, index, false);
  }
  checkList_->SetItemIndex(index);
}

bool TMessageDialog::SelectByMnemonic(char key) {
  if (!checkList_ || !checkList_->HandleAllocated()) return false;
  const WindowHandle list = checkList_->HandleIfAllocated();
  const int count = static_cast<int>(items_.size());
  const int current = std::max(checkList_->ItemIndex(), 0);
  for (int step = 0; step < count; ++step) {
    const int index = (current + step) % count;
    if (MnemonicOf(checkList_->ItemText(index).value_or(std::string())) != UpperChar(key)) continue;
    checkList_->SetItemIndex(index);
    if (ItemEnabled(list, index)) CheckOnly(index);
    return true;
  }
  return false;
}

void TMessageDialog::ApplyRememberedAnswer() {
  if (key_.empty()) return;
  ReadDefaultChoice(key_, choice_, perRun_, false);
  std::int32_t stored = 0;
  if (checkList_ && HasOption(mbc::kListRestoreChoice) && ReadInListIndex(key_, stored) && stored >= 0 &&
      stored < static_cast<std::int32_t>(items_.size()) && ItemEnabled(checkList_->Handle(), stored)) {
    CheckOnly(stored);
  }
  if (!choice_.found) return;
  for (TOWLButton* button : buttons_) {
    if (button->GetControlId() != choice_.rememberedId) continue;
    if (rememberBox_) rememberBox_->SetCheck(kBfChecked);
    for (TOWLButton* other : buttons_) other->SetDefault(false);
    button->SetDefault(true);
    if (button->CanFocus()) button->SetFocus();
    break;
  }
}

void TMessageDialog::ChooseCancelAndDefault() {
  const auto first = [this](auto&& test) -> TOWLButton* {
    for (TOWLButton* button : buttons_) {
      if (test(*button)) return button;
    }
    return nullptr;
  };
  if (!first([](TOWLButton& b) { return b.Cancel(); })) {
    TOWLButton* cancel = first([](TOWLButton& b) { return b.GetControlId() == 3; });
    if (!cancel) cancel = first([](TOWLButton& b) { return b.GetControlId() == 5; });
    if (cancel) cancel->SetCancel(true);
  }
  TOWLButton* chosen = first([](TOWLButton& b) { return b.Default(); });
  if (!chosen) chosen = first([](TOWLButton& b) { return b.GetControlId() == 4; });
  if (!chosen) chosen = first([](TOWLButton& b) { return b.GetControlId() != kIdHelpResult; });
  if (chosen) {
    chosen->SetDefault(true);
    defaultId_ = chosen->GetControlId();
  }
}

void TMessageDialog::StartTimers() {
  const WindowHandle window = Handle();
  if (countDown_ > 0) {
    SetTimer(window, kCountDownTimer, kCountDownPeriod);
    startTick_ = sys::TickCountMs();
    countDownRunning_ = true;
  }
  if (beep_) {
    SetTimer(window, kBeepTimer, kBeepPeriod);
    beeping_ = true;
    if (key_.empty() || choice_.showDialog) MessageBeep();
  }
}

void TMessageDialog::StopBeeping() {
  if (!beeping_ || beepPersists_) return;
  beeping_ = false;
  if (HandleAllocated()) KillTimer(HandleIfAllocated(), kBeepTimer);
}

std::string TMessageDialog::CountDownText(std::int32_t seconds) {
  seconds = std::clamp(seconds, 0, kLongestCountDown);
  const auto two = [](int value) { return std::string(value < 10 ? "0" : "") + IntToText(value); };
  return "Time left: " + two(seconds / 60) + ":" + two(seconds % 60);
}

void TMessageDialog::Tick() {
  if (!countDownLabel_ || paused_) return;
  std::int32_t elapsed = static_cast<std::int32_t>((sys::TickCountMs() - startTick_) / 1000);
  if (elapsed > countDown_) {
    elapsed = countDown_;
    countDownLabel_->SetText(CountDownText(0));
    for (TOWLButton* button : buttons_) {
      if (button->GetControlId() == defaultId_) {
        const ui::TControlNotice pressed{button->Handle(), static_cast<std::uint16_t>(defaultId_), kButtonClicked};
        const WindowHandle own = Handle();
        PostCall(own, [own, pressed] { DeliverEvent(own, pressed); });
      }
    }
    KillTimer(Handle(), kCountDownTimer);
    countDownRunning_ = false;
    return;
  }
  countDownLabel_->SetText(CountDownText(countDown_ - elapsed));
  countDownLabel_->Repaint();
}

void TMessageDialog::TimerEvent(const ui::TTimerEvent& event) {
  if (event.id == kCountDownTimer) Tick();
  if (event.id == kBeepTimer) MessageBeep();
}

bool TMessageDialog::KeyPreview(int key) {
  StopBeeping();
  const KeyModifiers modifiers = CurrentModifiers();
  if (modifiers == kAccelControl && key == 'A') {
    CopyAll();
    return true;
  }
  if (modifiers == kAccelControl && key == key::kInsert) {
    CopySelection();
    return true;
  }
  const bool inList = checkList_ && checkList_->Focused() && (modifiers & (kAccelShift | kAccelControl)) == 0;
  return key < 256 && ((modifiers & kAccelAlt) || inList) && IsAlphaNum(static_cast<char>(key)) &&
         SelectByMnemonic(static_cast<char>(key));
}

void TMessageDialog::CopyAll() { SetClipboardText(WholeText()); }

void TMessageDialog::CopySelection() {
  const std::string selected = SelectedText();
  if (!selected.empty()) SetClipboardText(selected);
}

std::string TMessageDialog::WholeText() const {
  std::string copied;
  for (const std::string& line : SplitLines(text_->Text())) copied += line + "\r\n";
  return copied;
}

std::string TMessageDialog::SelectedText() {
  std::int32_t start = 0;
  std::int32_t end = 0;
  text_->GetSelection(start, end);
  if (end <= start) return {};
  const std::string all = text_->Text();
  const std::string part = all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  std::string copied;
  for (const std::string& line : SplitLines(part)) copied += line + "\r\n";
  return copied;
}

void TMessageDialog::OnCountDownClick() {
  if (noPause_ || !countDownRunning_) return;
  if (!paused_) {
    const auto elapsed = static_cast<std::int32_t>((sys::TickCountMs() - startTick_) / 1000);
    countDown_ = std::max(countDown_ - elapsed, 0);
    paused_ = true;
  } else {
    startTick_ = sys::TickCountMs();
    paused_ = false;
  }
}

bool TMessageDialog::ControlNotify(const ui::TControlNotice& notice) {
  StopBeeping();
  return TDialog::ControlNotify(notice);
}

bool TMessageDialog::CommandEvent(const ui::TCommandEvent& event) {
  StopBeeping();
  return TDialog::CommandEvent(event);
}

void TMessageDialog::DefChildNotice(const ui::TControlNotice& notice) {
  const std::int32_t id = notice.id;
  if (id != kIdHelpResult &&
      std::any_of(buttons_.begin(), buttons_.end(), [id](auto* b) { return b->GetControlId() == id; })) {
    EndDlg(id);
    return;
  }
  TDialog::DefChildNotice(notice);
}

void TMessageDialog::EndDlg(int result) {
  if (result != kIdCancel && checkList_) {
    const int checked = FirstCheckedItem();
    WriteInListIndex(key_, checked);
    if (indexRef_) *indexRef_ = checked;
  }
  if (!key_.empty()) {
    if (rememberBox_ && rememberBox_->GetCheck() == kBfChecked) {
      WriteDefaultChoice(key_, result, perRun_);
    } else {
      DeleteDefaultChoice(key_);
    }
  }
  TDialog::EndDlg(result);
}

int TMessageDialog::ShowModal() {
  int result = 0;
  if (!key_.empty() && choice_.found && !choice_.showDialog) {
    result = choice_.rememberedId;
    if (result != kIdCancel && checkList_ && indexRef_) *indexRef_ = FirstCheckedItem();
  } else if (!DialogsAllowed()) {
    result = defaultId_;
  } else {
    result = TDialog::ShowModal();
  }
  return result >= 0 ? IDToButtonCode(result) : result;
}

}  // namespace ventrolo
