#include "owl/resource_ids.h"

#include <algorithm>
#include <fstream>

#include "base/numbers.h"
#include "base/strings.h"
#include "system/code_page.h"

namespace ventrolo {
namespace {

constexpr char kNumberMark = '#';
constexpr char kListSeparator = '|';

}  // namespace

TResId TResId::Named(std::string_view name) {
  TResId id;
  if (name.empty()) return id;
  id.isName_ = true;
  id.name_ = name;
  return id;
}

TResId TResId::NamedWide(std::u16string_view name) { return Named(sys::Utf16ToCp1252(name)); }

int CompareResId(const TResId& a, const TResId& b) {
  if (!a.IsName() && !b.IsName()) return static_cast<int>(a.Int()) - static_cast<int>(b.Int());
  if (!a.IsName()) return -1;
  if (!b.IsName()) return 1;
  return CompareStrs(a.Name(), b.Name());
}

std::string ResIdToStr(const TResId& id) {
  if (id.IsName()) return id.Name();
  return kNumberMark + IntToText(id.Int());
}

TResId StrToResId(std::string_view text) {
  if (IsBlankStr(text)) return {};
  std::uint16_t number = 0;
  if (text.front() == kNumberMark && TextToWord(text.substr(1), number)) return TResId(number);
  return TResId::Named(text);
}

void TWinIDColl::AddResId(TResId id) {
  int position = 0;
  if (Search(id, position)) return;
  AtInsert(position, std::make_unique<TResId>(std::move(id)));
}

void TWinIDColl::RemoveResId(const TResId& id) {
  int position = 0;
  if (Search(id, position)) AtFree(position);
}

void TWinIDColl::SetResId(TResId id, bool present) {
  if (present) {
    AddResId(std::move(id));
  } else {
    RemoveResId(id);
  }
}

bool TWinIDColl::Contains(const TResId& id) const {
  int position = 0;
  return Search(id, position);
}

std::string TWinIDColl::ToText(const TWinIDColl* ids) {
  std::string text;
  if (!ids) return text;
  for (const TResId* id : *ids) {
    if (!text.empty()) text += kListSeparator;
    text += ResIdToStr(*id);
  }
  return text;
}

std::unique_ptr<TWinIDColl> WinIdListFromText(std::string_view text) {
  auto ids = std::make_unique<TWinIDColl>();
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(kListSeparator, start), text.size());
    if (end > start) ids->AddResId(StrToResId(text.substr(start, end - start)));
    start = end + 1;
  }
  return ids;
}

bool ExternalResourceEntry::ReadData(std::string& data) const {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return false;
  stream.seekg(offset);
  if (!stream) return false;
  data.assign(size, '\0');
  stream.read(data.data(), static_cast<std::streamsize>(size));
  return stream.gcount() == static_cast<std::streamsize>(size);
}

void ExternalResourceIndex::Add(ExternalResourceEntry entry) {
  const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                                   [](const auto& a, const auto& b) { return CompareResId(a.name, b.name) < 0; });
  entries_.insert(at, std::move(entry));
}

const ExternalResourceEntry* ExternalResourceIndex::Find(const TResId& type, const TResId& name) const {
  auto at = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [](const ExternalResourceEntry& entry, const TResId& key) { return CompareResId(entry.name, key) < 0; });
  for (; at != entries_.end() && CompareResId(at->name, name) == 0; ++at) {
    if (CompareResId(at->type, type) == 0) return &*at;
  }
  return nullptr;
}

}  // namespace ventrolo
