#include "containers/str_list.h"

#include "base/stream.h"

namespace ventrolo {

namespace {

/// A stored text takes at least its 16-bit length.
constexpr std::int64_t kMinTextBytes = 2;

}  // namespace

void TStrLst::SetCount(int count) {
  if (count < 0) VectorError("negative count");
  texts_.resize(static_cast<std::size_t>(count));
  NoteCount(count);
}

void TStrLst::DeleteAt(int index) {
  CheckIndex(index, GetCount());
  texts_.erase(texts_.begin() + index);
}

void TStrLst::Exchange(int a, int b) {
  CheckIndex(a, GetCount());
  CheckIndex(b, GetCount());
  std::swap(texts_[static_cast<std::size_t>(a)], texts_[static_cast<std::size_t>(b)]);
}

const std::string& TStrLst::GetStr(int index) const {
  CheckIndex(index, GetCount());
  return texts_[static_cast<std::size_t>(index)];
}

void TStrLst::PutStr(int index, std::string_view text) {
  CheckIndex(index, GetCount());
  texts_[static_cast<std::size_t>(index)] = text;
}

int TStrLst::Add(std::string_view text) {
  texts_.emplace_back(text);
  NoteCount(GetCount());
  return GetCount() - 1;
}

int TStrLst::CompareAt(int a, int b) const {
  return texts_[static_cast<std::size_t>(a)].compare(texts_[static_cast<std::size_t>(b)]) < 0   ? -1
         : texts_[static_cast<std::size_t>(b)].compare(texts_[static_cast<std::size_t>(a)]) < 0 ? 1
                                                                                                : 0;
}

void TStrLst::StoreElements(TBaseStream& stream) const {
  for (const std::string& text : texts_) stream.WriteStr(text);
}

bool TStrLst::LoadElements(TBaseStream& stream, int count, bool sparse) {
  const std::int64_t left = stream.Remaining();
  if (sparse || (left >= 0 && count * kMinTextBytes > left)) return false;
  std::vector<std::string> texts;
  for (int i = 0; i < count && stream.IsOK(); ++i) texts.push_back(stream.ReadStr());
  if (!stream.IsOK()) return false;
  texts_ = std::move(texts);
  NoteCount(count);
  return true;
}

}  // namespace ventrolo
