#include "app/mainbar/main_bar.h"

#include "base/numbers.h"
#include "base/resources.h"

namespace ventrolo {
namespace {

constexpr ResId kReferenceText{65107};
constexpr int kButtonsLimit = 10;
constexpr int kButtonsDelta = 10;
constexpr char kMenuDelimiter = '|';

/// The next token of a menu description; false when none is left.
bool NextToken(std::string_view& text, std::string_view& token) {
  if (text.empty()) return false;
  const std::size_t at = text.find(kMenuDelimiter);
  token = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return true;
}

}  // namespace

TMainBarMenuList ParseMainBarMenuList(std::string_view text) {
  TMainBarMenuList list;
  std::string_view caption;
  std::string_view number;
  std::int32_t value = 0;
  while (NextToken(text, caption) && NextToken(text, number) && TextToInt(number, value)) {
    list.push_back({std::string(caption), value});
  }
  return list;
}

std::string MainBarReferenceText() { return LoadResStr(kReferenceText); }

TMainBarButton::TMainBarButton(std::int32_t id, std::string caption, std::string hint, std::int32_t helpContext,
                               std::int32_t owner)
    : Id(id), Caption(std::move(caption)), Hint(std::move(hint)), HelpContext(helpContext), Owner(owner) {}

std::unique_ptr<TMainBarButton> TMainBarButton::CreateReference(std::int32_t id, std::int32_t owner) {
  const std::string text = MainBarReferenceText();
  auto button = std::make_unique<TMainBarButton>(id, text, text, 0, owner);
  button->Reference = true;
  return button;
}

TMainBar::TMainBar() : buttons_(kButtonsLimit, kButtonsDelta) {}

int TMainBar::IndexOf(std::int32_t id) const {
  for (int index = 0; index < buttons_.Count(); ++index) {
    if (buttons_.At(index)->Id == id) return index;
  }
  return -1;
}

void TMainBar::Append(std::unique_ptr<TMainBarButton> button) {
  buttons_.Push(std::move(button));
  Changed = true;
}

void TMainBar::AddButton(std::int32_t id, std::string_view caption, std::string_view hint, std::int32_t helpContext,
                         std::int32_t owner) {
  const int index = IndexOf(id);
  Append(index >= 0
             ? buttons_.AtDelete(index)
             : std::make_unique<TMainBarButton>(id, std::string(caption), std::string(hint), helpContext, owner));
}

void TMainBar::AddReferenceButton(std::int32_t owner, std::int32_t id) {
  const int index = IndexOf(id);
  Append(index >= 0 ? buttons_.AtDelete(index) : TMainBarButton::CreateReference(id, owner));
}

void TMainBar::ChangeButton(std::int32_t id, std::string_view caption, std::string_view hint,
                            std::int32_t helpContext) {
  TMainBarButton* button = FindButton(id);
  if (!button) return;
  if (!caption.empty()) button->Caption = caption;
  if (!hint.empty()) button->Hint = hint;
  if (helpContext != kKeepHelpContext) button->HelpContext = helpContext;
  Changed = true;
}

void TMainBar::RemoveButton(std::int32_t id) {
  const int index = IndexOf(id);
  if (index < 0) return;
  buttons_.AtFree(index);
  Changed = true;
}

void TMainBar::SetVisible(std::int32_t id, bool visible) {
  TMainBarButton* button = FindButton(id);
  if (!button) return;
  button->Visible = visible;
  Changed = true;
}

void TMainBar::SetMenu(std::int32_t id, std::string_view menu) {
  if (TMainBarButton* button = FindButton(id)) button->Menu = menu;
}

bool TMainBar::TakeChanged() { return std::exchange(Changed, false); }

TMainBarButton* TMainBar::FindButton(std::int32_t id) const {
  const int index = IndexOf(id);
  return index >= 0 ? buttons_.At(index) : nullptr;
}

int TMainBar::CountVisible() const {
  int count = 0;
  for (const TMainBarButton* button : buttons_) count += button->Visible ? 1 : 0;
  return count;
}

TMainBarButton* TMainBar::VisibleAt(int n) const {
  for (TMainBarButton* button : buttons_) {
    if (button->Visible && n-- == 0) return button;
  }
  return nullptr;
}

bool TMainBar::AnyWithMenu() const {
  for (const TMainBarButton* button : buttons_) {
    if (!button->Menu.empty()) return true;
  }
  return false;
}

void TMainBar::Merge(const TMainBar* source) {
  if (source) {
    for (const TMainBarButton* from : *source) {
      const int index = IndexOf(from->Id);
      std::unique_ptr<TMainBarButton> button =
          index >= 0
              ? buttons_.AtDelete(index)
              : std::make_unique<TMainBarButton>(from->Id, from->Caption, from->Hint, from->HelpContext, from->Owner);
      button->Visible = from->Visible;
      button->Menu = from->Menu;
      buttons_.Push(std::move(button));
    }
  }
  Changed = true;
}

TMainBar* TMainBars::GetBar(std::int32_t programId, bool create) {
  const auto at = bars_.find(programId);
  if (at != bars_.end()) return at->second.get();
  if (!create) return nullptr;
  return bars_.emplace(programId, std::make_unique<TMainBar>()).first->second.get();
}

void TMainBars::PutBar(std::int32_t programId, std::unique_ptr<TMainBar> bar) {
  bars_.insert_or_assign(programId, std::move(bar));
}

void TMainBars::ForEach(const std::function<void(std::int32_t, TMainBar&)>& action) const {
  for (const auto& [programId, bar] : bars_) action(programId, *bar);
}

void TMainBars::RemoveButtonFrom(std::int32_t id, const std::vector<std::int32_t>& programIds) {
  for (const std::int32_t programId : programIds) {
    TMainBar* bar = GetBar(programId, false);
    if (!bar) continue;
    bar->RemoveButton(id);
    if (bar->IsEmpty()) RemoveBar(programId);
  }
}

void TMainBars::ShareReferences(std::int32_t homeId, std::int32_t newId) {
  TMainBar* home = GetBar(homeId, false);
  TMainBar* target = GetBar(newId, false);
  if (!home || !target || newId == homeId) return;
  for (const TMainBarButton* button : *home) {
    if (button->Owner == newId && !target->FindButton(button->Id))
      target->AddReferenceButton(button->Owner, button->Id);
  }
}

}  // namespace ventrolo
