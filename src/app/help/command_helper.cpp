#include "app/help/command_helper.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/strings.h"
#include "owl/help_routing.h"
#include "system/resources.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kEndOfRecords = 0xFFFF;
constexpr std::uint16_t kMenuSectionMarker = 0xFFFE;

/// Reads the fields of a command help resource; every read checks what is left and stops the reader at the
/// end of the data.
class HelpDataReader {
 public:
  explicit HelpDataReader(std::string_view data) : data_(data) {}

  bool AtEnd() const { return position_ >= data_.size(); }
  std::string_view Rest() const { return data_.substr(std::min(position_, data_.size())); }

  std::optional<std::uint16_t> Word() {
    if (data_.size() - std::min(position_, data_.size()) < 2) return std::nullopt;
    const auto low = static_cast<unsigned char>(data_[position_]);
    const auto high = static_cast<unsigned char>(data_[position_ + 1]);
    position_ += 2;
    return static_cast<std::uint16_t>(low | (high << 8));
  }
  /// The zero-terminated text, cut to maxLength; nullopt when the data end before its zero.
  std::optional<std::string> Text(std::size_t maxLength) {
    const std::size_t zero = data_.find('\0', position_);
    if (zero == std::string_view::npos) return std::nullopt;
    std::string text(data_.substr(position_, zero - position_));
    position_ = zero + 1;
    if (text.size() > maxLength) text.resize(maxLength);
    return text;
  }

 private:
  std::string_view data_;
  std::size_t position_ = 0;
};

std::string MenuKey(std::string_view caption) {
  std::string key = UpStr(StripHotkey(caption));
  if (key.size() > kMaxHelpCaptionLength) key.resize(kMaxHelpCaptionLength);
  return key;
}

void ClearHelpContext() { SetHelpContext(0); }

}  // namespace

std::string StripHotkey(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

TMenuHelper::TMenuHelper(std::string_view data) {
  HelpDataReader reader(data);
  while (!reader.AtEnd()) {
    const std::optional<std::string> caption = reader.Text(kMaxHelpCaptionLength);
    if (!caption || caption->empty()) break;
    const std::optional<std::uint16_t> context = reader.Word();
    if (!context) break;
    const std::optional<std::string> text = reader.Text(kMaxHelpTextLength);
    if (!text) break;
    Add(*caption, *context, *text);
  }
}

void TMenuHelper::Add(std::string_view caption, std::uint16_t helpContext, std::string_view text) {
  TMenuHelpItem item{MenuKey(caption), helpContext, std::string(text.substr(0, kMaxHelpTextLength))};
  const auto place =
      std::upper_bound(items_.begin(), items_.end(), item.Caption,
                       [](const std::string& key, const TMenuHelpItem& other) { return key < other.Caption; });
  items_.insert(place, std::move(item));
}

const TMenuHelpItem* TMenuHelper::Find(std::string_view caption) const {
  const std::string key = MenuKey(caption);
  const auto found = std::lower_bound(items_.begin(), items_.end(), key,
                                      [](const TMenuHelpItem& item, const std::string& k) { return item.Caption < k; });
  return found != items_.end() && found->Caption == key ? &*found : nullptr;
}

bool TMenuHelper::ShowHelp(std::string_view caption) const {
  if (const TMenuHelpItem* item = Find(caption)) {
    SetHelpContext(item->HelpContext);
    return true;
  }
  ClearHelpContext();
  return false;
}

TCommandHelper::TCommandHelper(std::uint16_t resId) {
  if (resId == 0) return;
  const std::optional<std::string_view> data = sys::FindResource(sys::kResourceCommandHelp, resId);
  if (!data) throw EFail("The command help {} is not among the program's resources", resId);
  ReadResource(*data);
}

std::unique_ptr<TCommandHelper> TCommandHelper::FromData(std::string_view data) {
  auto helper = std::make_unique<TCommandHelper>();
  helper->ReadResource(data);
  return helper;
}

TCommandHelper::~TCommandHelper() = default;

void TCommandHelper::ReadResource(std::string_view data) {
  HelpDataReader reader(data);
  while (!reader.AtEnd()) {
    const std::optional<std::uint16_t> code = reader.Word();
    if (!code || *code == kEndOfRecords) return;
    if (*code == kMenuSectionMarker) {
      menuHelper_ = std::make_unique<TMenuHelper>(reader.Rest());
      return;
    }
    const std::optional<std::uint16_t> context = reader.Word();
    if (!context) return;
    std::optional<std::string> text = reader.Text(kMaxHelpTextLength);
    if (!text) return;
    AddCommand(*code, *context, TextOrResId(*text));
  }
}

std::size_t TCommandHelper::LowerBound(std::uint16_t id) const {
  return static_cast<std::size_t>(
      std::lower_bound(items_.begin(), items_.end(), id,
                       [](const TCommandHelpItem& item, std::uint16_t key) { return item.Id < key; }) -
      items_.begin());
}

const TCommandHelpItem* TCommandHelper::FindExact(std::uint16_t id) const {
  const std::size_t index = LowerBound(id);
  return index < items_.size() && items_[index].Id == id ? &items_[index] : nullptr;
}

const TCommandHelpItem* TCommandHelper::At(int index) const {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

void TCommandHelper::AddCommand(std::uint16_t id, std::uint16_t helpContext, std::optional<TextOrResId> text) {
  const std::size_t index = LowerBound(id);
  if (index < items_.size() && items_[index].Id == id) {
    items_[index].HelpContext = helpContext;
    return;
  }
  TCommandHelpItem item{id, 0, helpContext, std::nullopt};
  if (text) {
    item.Text = text->Resolve();
    if (item.Text && item.Text->size() > kMaxHelpTextLength) item.Text->resize(kMaxHelpTextLength);
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

void TCommandHelper::AddRange(std::uint16_t first, std::uint16_t last, std::uint16_t helpContext) {
  const std::size_t index = LowerBound(first);
  if (index < items_.size() && items_[index].Id == first) return;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), TCommandHelpItem{first, last, helpContext, {}});
}

const TCommandHelpItem* TCommandHelper::FindForCommand(std::uint16_t id) const {
  const std::size_t index = LowerBound(id);
  if (index < items_.size() && items_[index].Id == id) return &items_[index];
  if (index > 0) {
    const TCommandHelpItem& before = items_[index - 1];
    if (before.IsRange() && before.LastId >= id) return &before;
  }
  if (id >= kCommandHelpIdOffset) return FindExact(static_cast<std::uint16_t>(id - kCommandHelpIdOffset));
  return nullptr;
}

void TCommandHelper::SetContextOf(const TCommandHelpItem& item) const { SetHelpContext(item.HelpContext, HelpFile); }

bool TCommandHelper::ShowCommandHelp(std::uint16_t id) const {
  if (id == 0) {
    ClearHelpContext();
    return true;
  }
  if (const TCommandHelpItem* item = FindForCommand(id)) {
    SetContextOf(*item);
    return true;
  }
  for (const Link& link : chain_) {
    if (link.helper->ShowCommandHelp(id)) return true;
  }
  ClearHelpContext();
  return false;
}

bool TCommandHelper::MenuHelpInChain(std::string_view caption) const {
  if (menuHelper_ && menuHelper_->ShowHelp(caption)) return true;
  return std::any_of(chain_.begin(), chain_.end(),
                     [&](const Link& link) { return link.helper->ShowMenuHelp(caption); });
}

bool TCommandHelper::ShowMenuHelp(std::string_view caption) const {
  if (MenuHelpInChain(caption)) return true;
  if (DefaultContext != 0) {
    SetHelpContext(DefaultContext);
    return true;
  }
  return false;
}

void TCommandHelper::AddHelper(std::unique_ptr<TCommandHelper> helper) {
  if (!helper || helper.get() == this) return;
  TCommandHelper* raw = helper.get();
  chain_.push_back(Link{std::move(helper), raw});
}

void TCommandHelper::AddSharedHelper(TCommandHelper& helper) {
  if (&helper == this || InChain(&helper)) return;
  chain_.push_back(Link{nullptr, &helper});
}

bool TCommandHelper::RemoveHelper(const TCommandHelper* helper) {
  if (!helper) return true;
  for (auto link = chain_.begin(); link != chain_.end(); ++link) {
    if (link->helper != helper) continue;
    // The helpers that the removed one owned take its place in the chain.
    std::vector<Link> successors;
    if (link->owned) successors = std::move(link->owned->chain_);
    const auto place = chain_.erase(link);
    chain_.insert(place, std::make_move_iterator(successors.begin()), std::make_move_iterator(successors.end()));
    return true;
  }
  return std::any_of(chain_.begin(), chain_.end(), [&](const Link& link) { return link.helper->RemoveHelper(helper); });
}

std::unique_ptr<TCommandHelper> TCommandHelper::DetachNext() {
  if (chain_.empty()) return nullptr;
  Link first = std::move(chain_.front());
  chain_.erase(chain_.begin());
  if (!first.owned) return nullptr;
  std::vector<Link> successors = std::move(first.owned->chain_);
  first.owned->chain_.clear();
  chain_.insert(chain_.begin(), std::make_move_iterator(successors.begin()), std::make_move_iterator(successors.end()));
  return std::move(first.owned);
}

TCommandHelper* TCommandHelper::Next() const { return chain_.empty() ? nullptr : chain_.front().helper; }

bool TCommandHelper::InChain(const TCommandHelper* helper) const {
  return std::any_of(chain_.begin(), chain_.end(),
                     [&](const Link& link) { return link.helper == helper || link.helper->InChain(helper); });
}

}  // namespace ventrolo
