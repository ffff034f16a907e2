// The stored form of the drawn molecule (see ed_mol.h).
#include <limits>

#include "base/exceptions.h"
#include "base/stream.h"
#include "base/write_marker.h"
#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/aroma_ring.h"
#include "edmol/objects/delocalization.h"
#include "edmol/objects/markush_shadow.h"
#include "edmol/objects/monomer.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::int16_t kMonomerMarker = 1;
constexpr std::int16_t kNoAnchor = -1;
/// The least an item of a counted list can take: its 16-bit length.
constexpr std::int64_t kMinItemBytes = 2;

/// The least a delocalisation or Markush-shadow record takes: its block length and tag.
constexpr std::int64_t kMinBlockBytes = 5;

std::int64_t BytesLeft(const TBaseStream& stream) { return stream.GetSize() - stream.GetPos(); }

/// A stored count, checked against what the stream still holds.
std::int32_t ReadCount(TBaseStream& stream, std::int64_t minItemBytes) {
  const std::int32_t count = stream.ReadSmallInt();
  if (stream.Status() != 0 || count < 0 || count * minItemBytes > BytesLeft(stream)) {
    RaiseFailForClass("TEdMol");
  }
  return count;
}

void WriteCount(TBaseStream& stream, std::int32_t count) {
  if (count > kMaxStoredEdMolItems) {
    // The stored form cannot hold it; a save that wrapped the count would lose the molecule's tail.
    stream.Error(kStreamBadData, count);
    return;
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(count));
}

/// Writes one item in a word block.
template <typename Write>
void WriteWordBlock(TBaseStream& stream, Write&& write) {
  const std::int64_t lengthAt = BeginWriteWordBlock(stream);
  write();
  EndWriteWordBlock(stream, lengthAt);
}

/// Reads one item from its block (a word block, or a marked block); a failed item gives null and the stream
/// stands behind the block. A block that does not fit the data raises.
template <typename T, typename Begin, typename Read>
std::unique_ptr<T> ReadBlockItem(TBaseStream& stream, Begin&& begin, Read&& read) {
  const TReadBlockBounds block = begin(stream);
  if (stream.Status() != 0) RaiseFailForClass("TEdMol");
  std::unique_ptr<T> item;
  try {
    item = read();
  } catch (const EQORException&) {
    item.reset();
  }
  // An item that read beyond its block does not hold what the record says.
  if (stream.Status() != 0 || stream.GetPos() > block.end) item.reset();
  stream.Reset();
  stream.SeekTo(block.end);
  return item;
}

template <typename T, typename Read>
std::unique_ptr<T> ReadWordBlock(TBaseStream& stream, Read&& read) {
  return ReadBlockItem<T>(stream, BeginReadWordBlock, read);
}

template <typename T, typename Read>
std::unique_ptr<T> ReadMarkedBlock(TBaseStream& stream, Read&& read) {
  return ReadBlockItem<T>(stream, BeginReadMarkedBlock, read);
}

/// The objects of one class, in the order of the molecule's list.
template <typename T>
std::vector<const T*> ObjectsOfClass(const TEdMol& mol) {
  std::vector<const T*> found;
  if (!mol.InMolObjects) return found;
  for (const TInMolObject* object : *mol.InMolObjects) {
    if (const auto* typed = dynamic_cast<const T*>(object)) found.push_back(typed);
  }
  return found;
}

template <typename T>
void WriteObjectSection(TBaseStream& stream, const std::vector<const T*>& objects) {
  WriteCount(stream, static_cast<std::int32_t>(objects.size()));
  for (const T* object : objects) object->Store(stream);
}

}  // namespace

void TEdMol::Store(TBaseStream& stream) const {
  WriteFormatByte(stream, 0);
  std::int32_t rings = 0;
  if (InMolObjects) {
    for (const TInMolObject* object : *InMolObjects) rings += dynamic_cast<const TAromaRing*>(object) != nullptr;
  }
  const std::vector<const TDelocalization*> delocalizations = ObjectsOfClass<TDelocalization>(*this);
  const std::vector<const TNewMarkushShadow*> shadows = ObjectsOfClass<TNewMarkushShadow>(*this);
  std::uint8_t flags = kEdMolSectionMonomers;
  if (HasPendingObjects()) flags |= kEdMolSectionPending;
  if (!delocalizations.empty()) flags |= kEdMolSectionDelocalizations;
  if (!shadows.empty()) flags |= kEdMolSectionMarkushShadows;
  stream.WriteByte(flags);

  WriteCount(stream, Atoms().Count());
  for (const TEdAtom* atom : Atoms()) WriteWordBlock(stream, [&] { atom->Store(stream); });
  WriteCount(stream, Bonds().Count());
  for (const TEdBond* bond : Bonds()) WriteWordBlock(stream, [&] { bond->Store(stream); });
  const std::int32_t anchor = AnchorAtom != nullptr ? IndexOfAtom(AnchorAtom) : kNoAnchor;
  stream.WriteSmallInt(static_cast<std::int16_t>(anchor));

  WriteCount(stream, rings);
  if (rings > 0) {
    for (const TInMolObject* object : *InMolObjects) {
      if (const auto* ring = dynamic_cast<const TAromaRing*>(object)) {
        WriteWordBlock(stream, [&] { ring->Store(stream); });
      }
    }
  }
  stream.WriteSmallInt(kMonomerMarker);
  StoreMonomers(stream, *this);
  if ((flags & kEdMolSectionPending) != 0) {
    WriteCount(stream, PendingObjects->Count());
    for (const TGraphObject* object : *PendingObjects) WriteGraphObject(stream, object);
  }
  if (!delocalizations.empty()) WriteObjectSection(stream, delocalizations);
  if (!shadows.empty()) WriteObjectSection(stream, shadows);
}

struct TEdMol::TLoader {
  TBaseStream& stream;
  TEdMol& mol;

  void ReadAtoms() {
    const std::int32_t count = ReadCount(stream, kMinItemBytes);
    // A failed atom holds its place as an empty entry, so that the bonds' atom indexes keep their meaning.
    for (std::int32_t i = 0; i < count; ++i) {
      mol.Atoms().Insert(ReadWordBlock<TEdAtom>(stream, [&] { return std::make_unique<TEdAtom>(stream, &mol); }));
    }
  }

  void ReadBonds() {
    const std::int32_t count = ReadCount(stream, kMinItemBytes);
    for (std::int32_t i = 0; i < count; ++i) {
      mol.Bonds().Insert(ReadWordBlock<TEdBond>(stream, [&] {
        return TEdBond::Load(stream, &mol, [this](std::int32_t index) -> TEdAtom* {
          return index >= 0 && index < mol.Atoms().Count() ? mol.Atoms().At(index) : nullptr;
        });
      }));
    }
  }

  void ReadAnchor() {
    const std::int32_t anchor = stream.ReadSmallInt();
    if (anchor >= 0 && anchor < mol.Atoms().Count()) mol.AnchorAtom = mol.Atoms().At(anchor);
  }

  void ReadAromaRings() {
    const std::int32_t count = ReadCount(stream, kMinItemBytes);
    for (std::int32_t i = 0; i < count; ++i) {
      mol.AddInMolObject(ReadWordBlock<TAromaRing>(stream, [&] { return TAromaRing::LoadRing(stream, mol); }));
    }
  }

  /// Records that cannot be read are left out; reading goes on behind their blocks.
  template <typename T>
  void ReadObjectSection() {
    const std::int32_t count = ReadCount(stream, kMinBlockBytes);
    for (std::int32_t i = 0; i < count; ++i) {
      mol.AddInMolObject(ReadMarkedBlock<T>(stream, [&] { return T::LoadRecord(stream, mol); }));
    }
  }

  void ReadPendingObjects() {
    const std::int32_t count = ReadCount(stream, kMinItemBytes);
    for (std::int32_t i = 0; i < count; ++i) {
      mol.AddPendingObject(ReadGraphObject(stream, *mol.Owner));
      if (stream.Status() != 0) RaiseFailForClass("TEdMol");
    }
  }

  /// Drops the empty entries of failed records, and every bond and in-molecule object that names one.
  void DropFailedItems() {
    mol.Atoms().Pack();
    mol.Atoms().InvalidateIndex();
    if (mol.InMolObjects) {
      for (std::int32_t i = mol.InMolObjects->Count(); i-- > 0;) {
        const TInMolObject* object = mol.InMolObjects->At(i);
        bool intact = true;
        for (const TEdBond* bond : *object) intact = intact && bond != nullptr;
        if (!intact) mol.InMolObjects->AtFree(i);
      }
    }
    mol.Bonds().Pack();
    mol.Bonds().InvalidateIndex();
    // The stored ring and delocalisation flags of the bonds follow the objects that could be read.
    for (TEdBond* bond : mol.Bonds()) {
      bond->InAromaticRing = false;
      bond->InDelocalization = false;
    }
    if (mol.InMolObjects) {
      for (const TInMolObject* object : *mol.InMolObjects) {
        const bool ring = (object->ClassMask() & kInMolAromaRings) != 0;
        const bool delocalized = (object->ClassMask() & kInMolDelocalizations) != 0;
        for (TEdBond* bond : *object) {
          bond->InAromaticRing = bond->InAromaticRing || ring;
          bond->InDelocalization = bond->InDelocalization || delocalized;
        }
      }
    }
  }

  void Finish() {
    // A label is stored as it was shown: its side is chosen again without turning the text, or a label
    // that reads as a formula both ways (CF3, F3C) would be turned over at every opening.
    for (TEdAtom* atom : mol.Atoms()) {
      if (atom->HasLabel()) atom->UpdateHydrogenSide(true);
    }
    for (TEdAtom* atom : mol.Atoms()) atom->Refresh();
    mol.PlaceDoubleBonds();
    if (mol.InMolObjects) {
      for (TInMolObject* object : *mol.InMolObjects) {
        auto* shadow = dynamic_cast<TNewMarkushShadow*>(object);
        if (shadow != nullptr && !shadow->Group) shadow->Recalculate();
      }
    }
  }
};

std::unique_ptr<TEdMol> TEdMol::Load(TBaseStream& stream, TPicture* picture) {
  std::unique_ptr<TEdMol> mol(new TEdMol(stream, picture));
  try {
    ReadParts(stream, *mol);
  } catch (...) {
    // The empty places of failed items go before the molecule does.
    mol->Atoms().Pack();
    mol->Bonds().Pack();
    throw;
  }
  return mol;
}

void TEdMol::ReadParts(TBaseStream& stream, TEdMol& molecule) {
  TEdMol* mol = &molecule;
  TLoader loader{stream, *mol};
  const std::uint8_t flags = stream.ReadByte();
  loader.ReadAtoms();
  loader.ReadBonds();
  loader.ReadAnchor();
  loader.ReadAromaRings();
  if ((flags & kEdMolSectionMonomers) != 0 && stream.ReadSmallInt() != 0) LoadMonomers(stream, *mol);
  if ((flags & kEdMolSectionPending) != 0) loader.ReadPendingObjects();
  if ((flags & kEdMolSectionDelocalizations) != 0) loader.ReadObjectSection<TDelocalization>();
  if ((flags & kEdMolSectionMarkushShadows) != 0) loader.ReadObjectSection<TNewMarkushShadow>();
  if (stream.Status() != 0) RaiseFail(*mol);
  loader.DropFailedItems();
  loader.Finish();
}

}  // namespace ventrolo
