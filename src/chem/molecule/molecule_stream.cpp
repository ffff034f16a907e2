// The molecule's stream form. The compact atom record keeps 16-bit numbers and six neighbours; the
// attached-data block after it carries, per atom, what the record cannot hold (isotope, tags, exact
// coordinates, labels, full charge and coordinates, further neighbours, large codes), then the attached
// data. Every block is a tag block, so a reader that knows fewer fields still lands on the next record.
#include <algorithm>
#include <limits>

#include "base/exceptions.h"
#include "chem/molecule/molecule.h"
#include "chem/switches.h"

namespace ventrolo {

namespace {

constexpr std::size_t kSymbolLength = 2;
constexpr int kCompactNeighbours = 6;
constexpr std::string_view kBlockSignature = "\x03MAD";
constexpr std::int32_t kLargestByteCode = 127;
/// The charges the compact record is taken to carry alone; others travel in the extension too.
constexpr std::int32_t kLowestCompactCharge = -5;
constexpr std::int32_t kHighestCompactCharge = 9;

/// The bit of the attached-data block's mask that says the atom extensions are numbered; the bits below
/// it name the attached collections that follow (AttachedDataMask).
namespace mad {
inline constexpr std::uint8_t kNumberedExtensions = 1 << 5;
}  // namespace mad

/// B, the tag of an atom extension.
namespace ext {
inline constexpr std::uint8_t kIsotope = 1 << 0;
inline constexpr std::uint8_t kTags = 1 << 1;
inline constexpr std::uint8_t kWord = 1 << 2;
}  // namespace ext

/// W, the extension word.
namespace word {
inline constexpr std::uint16_t kExactCoords = 1 << 0;
inline constexpr std::uint16_t kExplicitValence = 1 << 1;
inline constexpr std::uint16_t kLabel = 1 << 2;
inline constexpr std::uint16_t kExtraLabel = 1 << 3;
inline constexpr std::uint16_t kAuxValue2 = 1 << 4;
inline constexpr std::uint16_t kRadical = 1 << 5;
inline constexpr std::uint16_t kAuxValue3 = 1 << 6;
inline constexpr std::uint16_t kFullCharge = 1 << 7;
inline constexpr std::uint16_t kAuxFlag1 = 1 << 8;
inline constexpr std::uint16_t kAuxFlag2 = 1 << 9;
inline constexpr std::uint16_t kLargeCodes = 1 << 10;
inline constexpr std::uint16_t kLargeCodesByRank = 1 << 11;
inline constexpr std::uint16_t kFullCoords = 1 << 12;
inline constexpr std::uint16_t kMoreNeighbours = 1 << 13;
/// The text a file gave an element atom in its place; it follows everything else, so that a reader that
/// knows only the bits below takes the rest of the extension as unread and skips it.
inline constexpr std::uint16_t kAlias = 1 << 14;
}  // namespace word

bool FitsSmallInt(std::int32_t value) {
  return value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max();
}

std::int16_t Low16(std::int32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

void WriteEntry(TBaseStream& stream, const TNeighbourEntry& entry) {
  stream.WriteSmallInt(Low16(entry.Atom));
  stream.WriteSmallInt(Low16(entry.Code));
  stream.WriteBool(entry.Aromatic);
}

TNeighbourEntry ReadEntry(TBaseStream& stream) {
  TNeighbourEntry entry;
  entry.Atom = stream.ReadSmallInt();
  entry.Code = stream.ReadSmallInt();
  entry.Aromatic = stream.ReadBool();
  return entry;
}

/// The occupied entries in table order: what the stored form numbers 1, 2, ...
std::vector<const TNeighbourEntry*> OccupiedEntries(const TAtom& atom) {
  std::vector<const TNeighbourEntry*> entries;
  for (const TNeighbourEntry& entry : atom.Neighbours) {
    if (entry.IsOccupied()) entries.push_back(&entry);
  }
  return entries;
}

void StoreLargeCodes(TBaseStream& stream, const TAtom& atom) {
  std::vector<std::pair<int, std::int32_t>> large;
  for (int k = 1; k <= kMaxNeighbours; ++k) {
    if (atom.Entry(k).Code > kLargestByteCode) large.emplace_back(NeighbourRank(atom, k), atom.Entry(k).Code);
  }
  stream.WriteByte(static_cast<std::uint8_t>(large.size()));
  for (const auto& [rank, code] : large) {
    stream.WriteByte(static_cast<std::uint8_t>(rank));
    stream.WriteSmallInt(Low16(code));
  }
}

void LoadLargeCodes(TBaseStream& stream, TAtom& atom, bool byRank) {
  const int count = stream.ReadByte();
  for (int i = 0; i < count && stream.IsOK(); ++i) {
    const int number = stream.ReadByte();
    const std::int32_t code = stream.ReadSmallInt();
    const int entry = byRank ? EntryOfRank(atom, number) : number;
    if (entry >= 1 && entry <= kMaxNeighbours) atom.Entry(entry).Code = code;
  }
}

std::optional<std::string> ReadOptionalShortStr(TBaseStream& stream) {
  std::string text = stream.ReadShortStr();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

TMolecule::Slot TMolecule::GetItem(TBaseStream& stream) {
  auto atom = std::make_unique<TAtom>();
  atom->AtomNo = stream.ReadSmallInt();
  atom->Charge = stream.ReadSmallInt();
  atom->FragmentNo = stream.ReadSmallInt();
  atom->X = stream.ReadSmallInt();
  atom->Y = stream.ReadSmallInt();
  atom->AuxValue = stream.ReadSmallInt();
  atom->HCount = stream.ReadByte();
  atom->Symbol = stream.ReadFixedShortStr(kSymbolLength);
  const int count = stream.ReadByte();
  if (count > kMaxNeighbours) {
    stream.Error(kStreamBadData, count);
    return atom;
  }
  for (int k = 1; k <= count && stream.IsOK(); ++k) atom->Entry(k) = ReadEntry(stream);
  return atom;
}

void TMolecule::PutItem(TBaseStream& stream, const TAtom* item) const {
  const TAtom atom = item ? *item : TAtom{};
  stream.WriteSmallInt(Low16(atom.AtomNo));
  stream.WriteSmallInt(Low16(atom.Charge));
  stream.WriteSmallInt(Low16(atom.FragmentNo));
  stream.WriteSmallInt(Low16(atom.X));
  stream.WriteSmallInt(Low16(atom.Y));
  stream.WriteSmallInt(Low16(atom.AuxValue));
  stream.WriteByte(atom.HCount);
  stream.WriteFixedShortStr(atom.Symbol, kSymbolLength);
  // The occupied entries go first, in table order, as if the table were compacted; the live table is
  // left as it stands.
  const auto entries = OccupiedEntries(atom);
  const std::size_t count = std::min<std::size_t>(entries.size(), kCompactNeighbours);
  stream.WriteByte(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) WriteEntry(stream, *entries[i]);
}

void TMolecule::AtomExtensionFlags(const TAtom& atom, std::uint8_t& b, std::uint16_t& w) const {
  b = atom.Isotope != 0 ? ext::kIsotope : 0;
  w = 0;
  if (atom.HasExactCoords) w |= word::kExactCoords;
  if (atom.ExplicitValence != 0) w |= word::kExplicitValence;
  if (!atom.Label.empty()) w |= word::kLabel;
  if (!atom.ExtraLabel.empty()) w |= word::kExtraLabel;
  if (atom.AuxValue2 != 0) w |= word::kAuxValue2;
  if (atom.Radical != 0) w |= word::kRadical;
  if (atom.AuxValue3 != 0) w |= word::kAuxValue3;
  if (atom.Charge < kLowestCompactCharge || atom.Charge > kHighestCompactCharge) w |= word::kFullCharge;
  if (atom.AuxFlag1) w |= word::kAuxFlag1;
  if (atom.AuxFlag2) w |= word::kAuxFlag2;
  if (KeepsByteBondCodes() && std::any_of(atom.Neighbours.begin(), atom.Neighbours.end(),
                                          [](const auto& entry) { return entry.Code > kLargestByteCode; })) {
    w |= word::kLargeCodes | word::kLargeCodesByRank;
  }
  if (!FitsSmallInt(atom.X) || !FitsSmallInt(atom.Y)) w |= word::kFullCoords;
  if (KeepsSixNeighbours() && AtomNeighbourCount(atom) > kCompactNeighbours) w |= word::kMoreNeighbours;
  if (!atom.Alias.empty()) w |= word::kAlias;
  if (w != 0) b |= ext::kWord;
  if (ChemSwitches().StoreAtomTags &&
      std::any_of(atom.Tags.begin(), atom.Tags.end(), [](std::int32_t tag) { return tag != 0; })) {
    b |= ext::kTags;
  }
}

bool TMolecule::AtomNeedsExtension(const TAtom& atom) const {
  std::uint8_t b = 0;
  std::uint16_t w = 0;
  AtomExtensionFlags(atom, b, w);
  return b != 0;
}

void TMolecule::StoreAtomExtension(TBaseStream& stream, const TAtom& atom) const {
  std::uint8_t b = 0;
  std::uint16_t w = 0;
  AtomExtensionFlags(atom, b, w);
  stream.BeginWriteBlock(b);
  if (b & ext::kIsotope) stream.WriteLong(atom.Isotope);
  if (b & ext::kTags) {
    stream.WriteByte(kAtomTagCount);
    for (std::int32_t tag : atom.Tags) stream.WriteLong(tag);
  }
  if (b & ext::kWord) {
    stream.WriteWord(w);
    if (w & word::kExactCoords) {
      stream.WriteSingle(atom.ExactX);
      stream.WriteSingle(atom.ExactY);
      stream.WriteSingle(atom.ExactZ);
    }
    if (w & word::kExplicitValence) stream.WriteLong(atom.ExplicitValence);
    if (w & word::kLabel) stream.WriteStr(atom.Label);
    if (w & word::kExtraLabel) stream.WriteStr(atom.ExtraLabel);
    if (w & word::kAuxValue2) stream.WriteLong(atom.AuxValue2);
    if (w & word::kRadical) stream.WriteLong(atom.Radical);
    if (w & word::kAuxValue3) stream.WriteLong(atom.AuxValue3);
    if (w & word::kFullCharge) stream.WriteLong(atom.Charge);
    if (w & word::kLargeCodes) StoreLargeCodes(stream, atom);
    if (w & word::kFullCoords) {
      stream.WriteLong(atom.X);
      stream.WriteLong(atom.Y);
    }
    if (w & word::kMoreNeighbours) {
      const auto entries = OccupiedEntries(atom);
      stream.WriteLong(static_cast<std::int32_t>(entries.size()) - kCompactNeighbours);
      for (std::size_t i = kCompactNeighbours; i < entries.size(); ++i) WriteEntry(stream, *entries[i]);
    }
    if (w & word::kAlias) stream.WriteStr(atom.Alias);
  }
  stream.EndWriteBlock();
}

void TMolecule::LoadAtomExtension(TBaseStream& stream, TAtom* atom) const {
  const std::uint8_t b = stream.BeginReadBlock();
  if (atom && stream.IsOK()) {
    if (b & ext::kIsotope) atom->Isotope = stream.ReadLong();
    if (b & ext::kTags) {
      const int count = std::min<int>(stream.ReadByte(), kAtomTagCount);
      for (int k = 0; k < count; ++k) atom->Tags[static_cast<std::size_t>(k)] = stream.ReadLong();
    }
    if (b & ext::kWord) {
      const std::uint16_t w = stream.ReadWord();
      atom->AuxFlag1 = (w & word::kAuxFlag1) != 0;
      atom->AuxFlag2 = (w & word::kAuxFlag2) != 0;
      if (w & word::kExactCoords) {
        atom->ExactX = stream.ReadSingle();
        atom->ExactY = stream.ReadSingle();
        atom->ExactZ = stream.ReadSingle();
        atom->HasExactCoords = true;
      }
      if (w & word::kExplicitValence) atom->ExplicitValence = stream.ReadLong();
      if (w & word::kLabel) atom->Label = stream.ReadStr();
      if (w & word::kExtraLabel) atom->ExtraLabel = stream.ReadStr();
      if (w & word::kAuxValue2) atom->AuxValue2 = stream.ReadLong();
      if (w & word::kRadical) atom->Radical = stream.ReadLong();
      if (w & word::kAuxValue3) atom->AuxValue3 = stream.ReadLong();
      if (w & word::kFullCharge) atom->Charge = stream.ReadLong();
      if (w & word::kLargeCodes) LoadLargeCodes(stream, *atom, (w & word::kLargeCodesByRank) != 0);
      if (w & word::kFullCoords) {
        atom->X = stream.ReadLong();
        atom->Y = stream.ReadLong();
      }
      if (w & word::kMoreNeighbours) {
        const std::int32_t more = stream.ReadLong();
        if (more < 0 || more > kMaxNeighbours - kCompactNeighbours) {
          stream.Error(kStreamBadData, more);
        } else {
          for (int k = kCompactNeighbours + 1; k <= kCompactNeighbours + more && stream.IsOK(); ++k) {
            atom->Entry(k) = ReadEntry(stream);
          }
        }
      }
      if (w & word::kAlias) atom->Alias = stream.ReadStr();
    }
  }
  stream.EndReadBlock();
}

bool TMolecule::NeedsAttachedData() const {
  return HasAttachedData() ||
         std::any_of(Slots().begin(), Slots().end(), [this](const auto& atom) { return AtomNeedsExtension(*atom); });
}

void TMolecule::StoreAttachedData(TBaseStream& stream) const {
  if (!NeedsAttachedData()) return;
  stream.Write(kBlockSignature.data(), kBlockSignature.size());
  // Atom numbers and their count are 16-bit; a larger molecule gives every atom an extension in order.
  const bool numbered = Count() <= std::numeric_limits<std::uint16_t>::max();
  const std::uint8_t mask = AttachedDataMask() | (numbered ? mad::kNumberedExtensions : 0);
  stream.BeginWriteBlock(mask);
  if (numbered) {
    std::vector<const TAtom*> extended;
    for (const auto& atom : Slots()) {
      if (AtomNeedsExtension(*atom)) extended.push_back(atom.get());
    }
    stream.WriteWord(static_cast<std::uint16_t>(extended.size()));
    for (int i = 0; i < Count(); ++i) {
      const TAtom& atom = *Slots()[static_cast<std::size_t>(i)];
      if (!AtomNeedsExtension(atom)) continue;
      stream.WriteWord(static_cast<std::uint16_t>(i + 1));
      StoreAtomExtension(stream, atom);
    }
  } else {
    for (const auto& atom : Slots()) StoreAtomExtension(stream, *atom);
  }
  StoreAttachedCollections(stream, mask);
  stream.EndWriteBlock();
}

bool TMolecule::LoadAttachedData(TBaseStream& stream) {
  if (!stream.IsOK()) return false;
  const std::int64_t start = stream.GetPos();
  const std::int64_t left = stream.Remaining();
  // Peek at the signature without an error: the block is optional, and what follows may belong to the
  // caller's next record.
  if (left >= 0 && left < static_cast<std::int64_t>(kBlockSignature.size())) return false;
  if (stream.ReadBytes(kBlockSignature.size()) != kBlockSignature || !stream.IsOK()) {
    if (!stream.IsOK()) stream.Reset();
    stream.SeekTo(start);
    return false;
  }
  const std::uint8_t mask = stream.BeginReadBlock();
  if (!stream.IsOK()) return false;
  if (mask & mad::kNumberedExtensions) {
    const int count = stream.ReadWord();
    for (int i = 0; i < count && stream.IsOK(); ++i) {
      const int number = stream.ReadWord();
      LoadAtomExtension(stream, IsValidAtom(number) ? Atom(number) : nullptr);
    }
  } else {
    for (int i = 0; i < Count() && stream.IsOK(); ++i) LoadAtomExtension(stream, GetAtom(i));
  }
  if (stream.IsOK()) LoadAttachedCollections(stream, mask);
  stream.EndReadBlock();
  return stream.IsOK();
}

void TMolecule::StoreToStream(TBaseStream& stream, bool withAttachedData) const {
  StoreCollection(stream);
  stream.WriteShortStr(StoredText.value_or(std::string()));
  stream.WriteShortStr(KeyText.value_or(std::string()));
  if (withAttachedData) StoreAttachedData(stream);
}

bool TMolecule::LoadFromStream(TBaseStream& stream) {
  Clear();
  FragmentCount = 0;
  BondCount = 0;
  std::fill(std::begin(SpareValues), std::end(SpareValues), 0);
  InvertedCopy = false;
  AuxText.reset();
  StoredText.reset();
  KeyText.reset();
  TColl<TAtom>::Load(stream);
  StoredText = ReadOptionalShortStr(stream);
  KeyText = ReadOptionalShortStr(stream);
  if (stream.IsOK()) LoadAttachedData(stream);
  RepairLoadedAtoms();
  return stream.IsOK();
}

std::unique_ptr<TMolecule> TMolecule::CreateFromStream(TBaseStream& stream) {
  auto molecule = std::make_unique<TMolecule>();
  molecule->LoadFromStream(stream);
  stream.Check();
  return molecule;
}

void TMolecule::RepairLoadedAtoms() {
  // The stored numbers are 16-bit and may be damaged; positions are what every operation relies on.
  for (int i = 0; i < Count(); ++i) {
    TAtom& atom = *Slots()[static_cast<std::size_t>(i)];
    atom.AtomNo = i + 1;
    for (TNeighbourEntry& entry : atom.Neighbours) {
      if (entry.IsOccupied() && (entry.Atom > Count() || entry.Atom == atom.AtomNo)) entry = TNeighbourEntry{};
    }
  }
  ReleaseConnMatrix();
}

}  // namespace ventrolo
