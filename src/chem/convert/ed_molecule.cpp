#include "chem/convert/ed_molecule.h"

#include <algorithm>
#include <cctype>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/stream.h"
#include "base/write_marker.h"

namespace ventrolo {
namespace {

/// Flags of the stream form.
constexpr std::uint8_t kLabelsBlock = 1 << 0;
constexpr std::uint8_t kRadicalsBlock = 1 << 1;
constexpr std::uint8_t kCoordsBlock = 1 << 2;
constexpr std::uint8_t kAttachedDataBlock = 1 << 3;
constexpr std::uint8_t kBaseStoreFlags = kCoordsBlock | kAttachedDataBlock;
constexpr std::int32_t kSizeFieldBytes = 4;
/// The symbol of an atom that matches any atom, hydrogen included.
constexpr std::string_view kAnyAtomSymbol = "AH";

std::string PaddedUpper(std::string_view symbol) {
  std::string text(symbol);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.size() < 2) text.resize(2, ' ');
  return text;
}

template <typename Item>
auto IndexOrder() {
  return [](const Item& item, std::int32_t index) { return item.Number < index; };
}

}  // namespace

TNumString::TNumString(std::int32_t number, std::string_view text) : Number(number), Text(text.empty() ? " " : text) {}

TNumString TNumString::Load(TBaseStream& stream) {
  const std::int32_t number = stream.ReadSmallInt();
  // The text as read: an empty one stays empty, so that readers can tell it from a blank.
  TNumString item(number, " ");
  item.Text = stream.ReadShortStr();
  return item;
}

void TNumString::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(static_cast<std::int16_t>(Number));
  stream.WriteShortStr(Text.substr(0, TBaseStream::kMaxShortStr));
}

TLabelItem::TLabelItem(std::int32_t number, std::int32_t value, bool flag, std::string_view text)
    : TNumString(number, text), Flag(flag), Value(value) {}

TLabelItem TLabelItem::Load(TBaseStream& stream) {
  stream.ReadByte();
  const TNumString head = TNumString::Load(stream);
  const bool flag = stream.ReadBool();
  const std::int32_t value = stream.ReadSmallInt();
  TLabelItem item(head.Number, value, flag, " ");
  item.Text = head.Text;
  return item;
}

void TLabelItem::Store(TBaseStream& stream) const {
  stream.WriteByte(0);
  TNumString::Store(stream);
  stream.WriteBool(Flag);
  stream.WriteSmallInt(static_cast<std::int16_t>(Value));
}

TQueryStr::TQueryStr(std::int32_t atomNumber, std::string_view text) : AtomIndex(atomNumber - 1) {
  if (!ParseAtomList(text, true, List) || List.empty())
    throw EFail("The atom list " + std::string(text) + " names no element");
  std::sort(List.begin(), List.end());
  List.erase(std::unique(List.begin(), List.end()), List.end());
}

TQueryStr::TQueryStr(std::int32_t atomIndex, std::vector<std::string> symbols)
    : AtomIndex(atomIndex), List(std::move(symbols)) {
  std::sort(List.begin(), List.end());
  List.erase(std::unique(List.begin(), List.end()), List.end());
}

TQueryStr TQueryStr::Load(TBaseStream& stream) {
  const std::int32_t index = stream.ReadSmallInt();
  const std::int32_t count = stream.ReadSmallInt();
  if (!stream.IsOK() || count < 1) throw EFail("The atom list in the stream is damaged");
  std::vector<std::string> symbols;
  for (int k = 0; k < count && stream.IsOK(); ++k) {
    std::string symbol = stream.ReadShortStr();
    if (!symbol.empty()) symbols.push_back(std::move(symbol));
  }
  if (!stream.IsOK() || symbols.empty()) throw EFail("The atom list in the stream is damaged");
  return TQueryStr(index, std::move(symbols));
}

void TQueryStr::Store(TBaseStream& stream) const {
  stream.WriteSmallInt(static_cast<std::int16_t>(AtomIndex));
  stream.WriteSmallInt(static_cast<std::int16_t>(List.size()));
  for (const std::string& symbol : List) stream.WriteShortStr(symbol);
}

TBLOB TBLOB::Load(TBaseStream& stream) {
  TBLOB blob;
  blob.Size = stream.ReadLong();
  if (!stream.IsOK() || blob.Size < kSizeFieldBytes || blob.Size - kSizeFieldBytes > stream.Remaining()) {
    throw EFail("The data block in the stream is damaged");
  }
  blob.Data.resize(static_cast<std::size_t>(blob.Size - kSizeFieldBytes));
  stream.Read(blob.Data.data(), blob.Data.size());
  if (!stream.IsOK()) throw EFail("The data block in the stream is damaged");
  return blob;
}

void TBLOB::Store(TBaseStream& stream) const {
  stream.WriteLong(Size);
  stream.Write(Data.data(), Data.size());
}

// ---- The old editor molecule ----------------------------------------------------------------------------------

bool TOldEdMolecule::AssignMolecule(const TMolecule& source) {
  if (!T3DCoordMolecule::AssignMolecule(source)) return false;
  QueryStrings.clear();
  if (const auto* old = dynamic_cast<const TOldEdMolecule*>(&source)) {
    QueryStrings = old->QueryStrings;
    for (int atom = 1; atom <= std::min(Count(), old->Count()); ++atom) SetExtraLabel(atom, old->GetExtraLabel(atom));
  }
  return true;
}

void TOldEdMolecule::SetAtomQueryText(int atom, std::string_view text) {
  if (!IsValidAtom(atom) || text.empty()) return;
  if (IsGenericAtomPair(text)) {
    SetAtomSymbol(atom, PaddedUpper(text.substr(0, 1)));
    SetAtomCharge(atom, text[1] == '+' ? 1 : -1);
    return;
  }
  if (IsGenericAtomText(text)) {
    SetAtomSymbol(atom, PaddedUpper(text.substr(0, 1)));
    return;
  }
  if (text == kAnyAtomSymbol) {
    SetAtomSymbol(atom, kAnyAtomSymbol);
    return;
  }
  try {
    TQueryStr query(atom, text);
    SetAtomSymbol(atom, HasNotWord(text) ? "NL" : "L ");
    QueryStrings.erase(std::remove_if(QueryStrings.begin(), QueryStrings.end(),
                                      [&](const TQueryStr& q) { return q.AtomIndex == atom - 1; }),
                       QueryStrings.end());
    QueryStrings.push_back(std::move(query));
  } catch (const EFail&) {
    // A text that names no element leaves the atom as it is.
  }
}

void TOldEdMolecule::GetAtomQueryList(int atomIndex, std::vector<std::string>& target, bool normalise) const {
  for (const TQueryStr& query : QueryStrings) {
    if (query.AtomIndex != atomIndex) continue;
    for (const std::string& symbol : query.List) target.push_back(normalise ? PaddedUpper(symbol) : symbol);
    return;
  }
}

void TOldEdMolecule::SetAtomNumberText(int atomIndex, std::string_view text) {
  if (!text.empty()) SetExtraLabel(atomIndex + 1, text);
}

std::string TOldEdMolecule::GetAtomNumberText(int atomIndex) const { return GetExtraLabel(atomIndex + 1); }

// ---- The editor molecule --------------------------------------------------------------------------------------

std::unique_ptr<TEdMolecule> TEdMolecule::CreateFromMolecule(const TMolecule& molecule) {
  auto copy = std::make_unique<TEdMolecule>();
  copy->Assign(molecule, true);
  return copy;
}

std::unique_ptr<TMolecule> TEdMolecule::Clone() const { return CreateFromMolecule(*this); }

bool TEdMolecule::AssignMolecule(const TMolecule& source) {
  if (!TOldEdMolecule::AssignMolecule(source)) return false;
  Labels.clear();
  Radicals.clear();
  if (const auto* ed = dynamic_cast<const TEdMolecule*>(&source)) {
    Labels = ed->Labels;
    Radicals = ed->Radicals;
    return true;
  }
  for (int atom = 1; atom <= source.Count(); ++atom) {
    if (!source.GetAtomLabel(atom).empty()) SetAtomLabelItem(atom - 1, source.GetAtomLabel(atom), 0, false);
    if (source.GetAtomRadical(atom) != 0)
      SetAtomRadical(atom - 1, static_cast<std::uint8_t>(source.GetAtomRadical(atom)));
  }
  return true;
}

void TEdMolecule::SetAtomLabelItem(int atomIndex, std::string_view text, std::int32_t value, bool flag) {
  Labels.erase(std::remove_if(Labels.begin(), Labels.end(), [&](const TLabelItem& l) { return l.Number == atomIndex; }),
               Labels.end());
  if (text.empty()) return;
  const auto place = std::lower_bound(Labels.begin(), Labels.end(), atomIndex, IndexOrder<TLabelItem>());
  Labels.insert(place, TLabelItem(atomIndex, value, flag, text));
}

void TEdMolecule::SetAtomRadical(int atomIndex, std::uint8_t radical) {
  Radicals.erase(
      std::remove_if(Radicals.begin(), Radicals.end(), [&](const TRadicalItem& r) { return r.Atom == atomIndex; }),
      Radicals.end());
  if (radical == 0) return;
  const auto place = std::lower_bound(Radicals.begin(), Radicals.end(), atomIndex,
                                      [](const TRadicalItem& item, std::int32_t index) { return item.Atom < index; });
  Radicals.insert(place, TRadicalItem{atomIndex, radical});
}

std::uint8_t TEdMolecule::GetStoreFlags() const {
  std::uint8_t flags = kBaseStoreFlags;
  if (!Labels.empty()) flags |= kLabelsBlock;
  if (!Radicals.empty()) flags |= kRadicalsBlock;
  return flags;
}

void TEdMolecule::WriteToStream(TBaseStream& stream) const {
  const std::uint8_t flags = GetStoreFlags() & static_cast<std::uint8_t>(~kCoordsBlock);
  stream.WriteByte(flags);
  StoreWithCoords(stream, false);
  stream.WriteSmallInt(static_cast<std::int16_t>(QueryStrings.size()));
  for (const TQueryStr& query : QueryStrings) {
    const std::int64_t at = BeginWriteWordBlock(stream);
    query.Store(stream);
    EndWriteWordBlock(stream, at);
  }
  std::vector<TNumString> texts;
  for (int atom = 1; atom <= Count(); ++atom) {
    if (!GetExtraLabel(atom).empty()) texts.emplace_back(atom - 1, GetExtraLabel(atom));
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(texts.size()));
  for (const TNumString& text : texts) text.Store(stream);
  if ((flags & kLabelsBlock) != 0) {
    stream.WriteSmallInt(static_cast<std::int16_t>(Labels.size()));
    for (const TLabelItem& label : Labels) {
      const std::int64_t at = BeginWriteWordBlock(stream);
      label.Store(stream);
      EndWriteWordBlock(stream, at);
    }
  }
  if ((flags & kRadicalsBlock) != 0) {
    stream.WriteSmallInt(static_cast<std::int16_t>(Radicals.size()));
    for (const TRadicalItem& radical : Radicals) {
      stream.WriteSmallInt(static_cast<std::int16_t>(radical.Atom));
      stream.WriteByte(radical.Radical);
    }
  }
  if ((flags & kAttachedDataBlock) != 0) StoreAttachedData(stream);
}

std::unique_ptr<TEdMolecule> TEdMolecule::CreateFromStream(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  std::unique_ptr<T3DCoordMolecule> base = T3DCoordMolecule::CreateFromStream(stream);
  auto molecule = std::make_unique<TEdMolecule>();
  molecule->Assign(*base, true);
  molecule->Coords = base->Coords;
  auto readCount = [&] {
    const std::int32_t count = stream.ReadSmallInt();
    if (!stream.IsOK() || count < 0) throw EFail("The drawn structure in the stream is damaged");
    return count;
  };
  const std::int32_t queries = readCount();
  for (int k = 0; k < queries; ++k) {
    const TReadBlockBounds block = BeginReadWordBlock(stream);
    try {
      molecule->QueryStrings.push_back(TQueryStr::Load(stream));
    } catch (const EFail&) {
      // A damaged list is skipped; reading goes on behind its block.
    }
    EndReadBlockAt(stream, block);
  }
  const std::int32_t texts = readCount();
  for (int k = 0; k < texts && stream.IsOK(); ++k) {
    const TNumString text = TNumString::Load(stream);
    if (!text.Text.empty()) molecule->SetAtomNumberText(text.Number, text.Text);
  }
  if ((flags & kLabelsBlock) != 0) {
    const std::int32_t labels = readCount();
    for (int k = 0; k < labels; ++k) {
      const TReadBlockBounds block = BeginReadWordBlock(stream);
      molecule->Labels.push_back(TLabelItem::Load(stream));
      EndReadBlockAt(stream, block);
    }
    // The labels are kept in index order, whatever order another writer used.
    std::stable_sort(molecule->Labels.begin(), molecule->Labels.end(),
                     [](const TLabelItem& a, const TLabelItem& b) { return a.Number < b.Number; });
  }
  if ((flags & kRadicalsBlock) != 0) {
    const std::int32_t radicals = readCount();
    for (int k = 0; k < radicals && stream.IsOK(); ++k) {
      const std::int32_t atom = stream.ReadSmallInt();
      molecule->SetAtomRadical(atom, stream.ReadByte());
    }
  }
  if ((flags & kCoordsBlock) != 0) {
    for (float& value : molecule->Coords) value = stream.ReadSingle();
  }
  if ((flags & kAttachedDataBlock) != 0) molecule->LoadAttachedData(stream);
  if (!stream.IsOK()) throw EFail("The drawn structure in the stream is damaged");
  return molecule;
}

}  // namespace ventrolo
