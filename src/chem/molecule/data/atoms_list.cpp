#include "chem/molecule/data/atoms_list.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "base/text_words.h"
#include "containers/number_vector.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainTag = 0;
constexpr std::string_view kListBlank = " ";

}  // namespace

TMolDataAtomsList::TMolDataAtomsList(int count) { SetCount(count); }

TMolDataAtomsList::TMolDataAtomsList(TBaseStream& stream) {
  stream.BeginReadBlock();
  LoadAtoms(stream);
  stream.EndReadBlock();
}

void TMolDataAtomsList::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  StoreAtoms(stream);
  stream.EndWriteBlock();
}

// The atoms in the stream form of a vector of 16-bit unsigned numbers.
void TMolDataAtomsList::StoreAtoms(TBaseStream& stream) const {
  TNumberVector<std::uint16_t> vector(GetCount());
  for (int i = 0; i < GetCount(); ++i) vector.Put(i, atoms_[static_cast<std::size_t>(i)]);
  vector.Store(stream);
}

void TMolDataAtomsList::LoadAtoms(TBaseStream& stream) {
  atoms_.clear();
  TNumberVector<std::uint16_t> vector;
  vector.Load(stream);
  if (!stream.IsOK()) return;
  atoms_.reserve(static_cast<std::size_t>(vector.GetCount()));
  for (int i = 0; i < vector.GetCount(); ++i) atoms_.push_back(vector.Get(i));
}

std::string TMolDataAtomsList::AsText() const {
  if (atoms_.empty()) return {};
  std::string text = "[";
  for (std::size_t i = 0; i < atoms_.size(); ++i) {
    if (i > 0) text += ' ';
    text += IntToText(atoms_[i]);
  }
  return text + "]";
}

void TMolDataAtomsList::FromText(std::string_view text) {
  atoms_.clear();
  if (WordCount(text, kListBlank) == 0) return;
  std::string_view rest = TrimView(text);
  if (!rest.empty() && rest.front() == '[') rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == ']') rest.remove_suffix(1);
  std::size_t position = 0;
  std::string word;
  while (NextToken(rest, position, kListBlank, word)) {
    std::uint16_t atom = 0;
    if (TextToWord(word, atom)) atoms_.push_back(atom);
  }
}

std::uint16_t TMolDataAtomsList::Get(int index) const {
  return index >= 0 && index < GetCount() ? atoms_[static_cast<std::size_t>(index)] : 0;
}

void TMolDataAtomsList::Put(int index, std::uint16_t atom) {
  if (index >= 0 && index < GetCount()) atoms_[static_cast<std::size_t>(index)] = atom;
}

bool TMolDataAtomsList::CopyAtoms(const TMolDataAtomsList* source, bool dropZeros) {
  atoms_.clear();
  if (!source) return false;
  atoms_ = source->atoms_;
  if (dropZeros) RemoveZeros();
  return true;
}

bool TMolDataAtomsList::AddAtom(std::uint16_t atom) {
  if (ContainsAtom(atom)) return false;
  atoms_.push_back(atom);
  return true;
}

bool TMolDataAtomsList::RemoveAtom(std::uint16_t atom) {
  int index = IndexOfAtom(atom);
  if (index < 0) return false;
  atoms_.erase(atoms_.begin() + index);
  return true;
}

int TMolDataAtomsList::IndexOfAtom(std::uint16_t atom) const {
  auto at = std::find(atoms_.begin(), atoms_.end(), atom);
  return at == atoms_.end() ? -1 : static_cast<int>(at - atoms_.begin());
}

std::vector<std::uint16_t> TMolDataAtomsList::SortedAtoms() const {
  std::vector<std::uint16_t> sorted(atoms_);
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

bool TMolDataAtomsList::ContainsAll(const TMolDataAtomsList* other) const {
  if (!other) return true;
  const std::vector<std::uint16_t> mine = SortedAtoms();
  return std::all_of(other->atoms_.begin(), other->atoms_.end(),
                     [&](std::uint16_t a) { return std::binary_search(mine.begin(), mine.end(), a); });
}

bool TMolDataAtomsList::ContainsAny(const TMolDataAtomsList* other) const {
  if (!other) return false;
  const std::vector<std::uint16_t> mine = SortedAtoms();
  return std::any_of(other->atoms_.begin(), other->atoms_.end(),
                     [&](std::uint16_t a) { return std::binary_search(mine.begin(), mine.end(), a); });
}

void TMolDataAtomsList::RemoveZeros() { std::erase(atoms_, std::uint16_t{0}); }

std::string CoordinateText(float value) { return FloatToTextPrec(-1, -1, value); }

std::string JoinSortedTexts(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  std::string text;
  for (const std::string& piece : texts) {
    if (!text.empty()) text += ';';
    text += piece;
  }
  return text;
}

void AppendTextField(std::string& text, std::string_view key, std::string_view value) {
  if (!text.empty()) text += ',';
  text += key;
  text += '=';
  text += value;
}

}  // namespace ventrolo
