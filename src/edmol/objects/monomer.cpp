#include "edmol/objects/monomer.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/stream.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kBracketMargin = 8;
/// The serifs of a bracket reach this share of its height into the group.
constexpr std::int32_t kSerifDivisor = 8;
constexpr std::int32_t kLabelGap = 12;
constexpr std::uint8_t kWriterCompact = 0;

TMonomer* AsMonomer(TLinkedObject* object) {
  return object != nullptr && object->Kind == kGraphMonomer ? static_cast<TMonomer*>(object) : nullptr;
}

std::int64_t BytesLeft(const TBaseStream& stream) { return stream.GetSize() - stream.GetPos(); }

}  // namespace

TMonomer::TMonomer(std::uint16_t number, TPicture* picture) : TLinkedObject(kKind, picture), Number(number) {}

std::int32_t TMonomer::LetterSize() const {
  if (Atoms.IsEmpty()) return 0;
  const TEdAtom& atom = *Atoms.At(0);
  return atom.ScaledSize(static_cast<float>(atom.Style().SymbolFont->GetHeight()));
}

TRect TMonomer::AtomBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  for (const TEdAtom* atom : Atoms) UnionRectangles(bounds, atom->LabelRect);
  if (bounds.Left > bounds.Right) return bounds;
  InflateRectSigned(bounds, kBracketMargin, kBracketMargin);
  const std::int32_t least = 2 * LetterSize();
  const auto widen = [least](std::int32_t& low, std::int32_t& high) {
    const std::int32_t missing = least - (high - low);
    if (missing <= 0) return;
    low -= missing / 2;
    high += missing - missing / 2;
  };
  widen(bounds.Left, bounds.Right);
  widen(bounds.Top, bounds.Bottom);
  return bounds;
}

bool TMonomer::HoldsAtomOf(const TEdMol& mol) const {
  return Atoms.FirstThat([&mol](const TEdAtom* atom) { return atom->Owner == &mol; }) != nullptr;
}

void TMonomer::Paint(TGraphPort& port) {
  const TRect r = AtomBounds();
  if (r.Left > r.Right) return;
  for (const TEdAtom* atom : Atoms) {
    if (atom->Owner != nullptr && atom->Owner->HideSelected && atom->IsSelected()) return;
  }
  DrawShape(port);
  if (Label.empty()) return;
  // The label is written in the element font of the atoms, at their size, beside the lower right corner.
  const TEdAtom& atom = *Atoms.At(0);
  const TFontStyle& font = *atom.Style().SymbolFont;
  TGrFontInfo info = font.Info();
  const double ratio = static_cast<double>(font.Resolution()) / std::max(port.Resolution(), 1);
  info.Size = std::max(TrueRound(info.Size * static_cast<double>(atom.SizeFactor) * ratio), 1);
  port.Font().SetInfo(info);
  port.Font().SetEscapement(0);
  port.TextOut(r.Right + kLabelGap, r.Bottom - LetterSize(), Label);
}

void TMonomer::DrawShape(TGraphPort& port) {
  const TRect r = AtomBounds();
  if (r.Left > r.Right) return;
  const std::int32_t serif = std::max(1, r.Height() / kSerifDivisor);
  const std::array<TPoint, 4> left{
      {{r.Left + serif, r.Top}, {r.Left, r.Top}, {r.Left, r.Bottom}, {r.Left + serif, r.Bottom}}};
  const std::array<TPoint, 4> right{
      {{r.Right - serif, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Right - serif, r.Bottom}}};
  port.Polyline(left);
  port.Polyline(right);
}

TRect TMonomer::GetBoundsRect() const {
  TRect r = AtomBounds();
  if (r.Left > r.Right || Label.empty()) return r;
  // The label beside the lower right corner, measured generously: no letter is wider than it is high.
  const std::int32_t size = LetterSize();
  r.Right += kLabelGap + size * static_cast<std::int32_t>(Label.size());
  r.Bottom += size / 2;
  return r;
}

TRRect TMonomer::GetBounds() const {
  TRRect bounds;
  ResetRBounds(bounds);
  const TRect r = GetBoundsRect();
  if (r.Left <= r.Right) ExtendRBoundsByRect(bounds, r);
  return bounds;
}

TMonomer* FindMonomer(const TPicture& picture, std::uint16_t number) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    if (TMonomer* monomer = AsMonomer(object); monomer != nullptr && monomer->Number == number) return monomer;
  }
  return nullptr;
}

std::uint16_t HighestMonomerNumber(const TPicture& picture) {
  std::uint16_t highest = 0;
  for (TLinkedObject* object : picture.LinkedObjects()) {
    if (const TMonomer* monomer = AsMonomer(object)) highest = std::max(highest, monomer->Number);
  }
  return highest;
}

TMonomer* NextMonomerOf(const TEdMol& mol, std::int32_t& index) {
  if (mol.Owner == nullptr) return nullptr;
  const TLinkedObjects& linked = mol.Owner->LinkedObjects();
  while (index < linked.Count()) {
    TMonomer* monomer = AsMonomer(linked.At(index++));
    if (monomer != nullptr && monomer->HoldsAtomOf(mol)) return monomer;
  }
  return nullptr;
}

void StoreMonomers(TBaseStream& stream, const TEdMol& mol) {
  stream.WriteByte(kWriterCompact);
  std::int32_t at = 0;
  while (const TMonomer* monomer = NextMonomerOf(mol, at)) {
    if (stream.Status() != 0) return;
    stream.WriteWord(monomer->Number);
    std::vector<std::int16_t> atoms;
    for (const TEdAtom* atom : monomer->Atoms) {
      if (const std::int32_t found = mol.IndexOfAtom(atom); found >= 0)
        atoms.push_back(static_cast<std::int16_t>(found));
    }
    stream.WriteSmallInt(static_cast<std::int16_t>(atoms.size()));
    for (const std::int16_t atom : atoms) stream.WriteSmallInt(atom);
    // Label and brackets go with the molecule that holds the first atom.
    const bool carriesParts = monomer->Atoms.First()->Owner == &mol;
    const std::string_view label =
        carriesParts ? std::string_view(monomer->Label).substr(0, kMaxMonomerLabel) : std::string_view();
    stream.WriteByte(static_cast<std::uint8_t>(label.size()));
    stream.Write(label.data(), label.size());
    const bool brackets = carriesParts && !monomer->BracketRecord.empty();
    stream.WriteByte(brackets ? 1 : 0);
    if (brackets) {
      stream.WriteSmallInt(static_cast<std::int16_t>(monomer->BracketRecord.size()));
      stream.Write(monomer->BracketRecord.data(), monomer->BracketRecord.size());
    }
  }
  stream.WriteWord(0);
}

void LoadMonomers(TBaseStream& stream, TEdMol& mol) {
  const bool compact = stream.ReadByte() != 0;
  while (stream.Status() == 0) {
    const std::uint16_t number = stream.ReadWord();
    if (number == 0 || stream.Status() != 0) return;
    const std::int32_t count = stream.ReadSmallInt();
    if (count < 0 || count * 2 > BytesLeft(stream)) return stream.Error(kStreamBadData, count);
    TMonomer* monomer = FindMonomer(*mol.Owner, number);
    if (monomer == nullptr) {
      auto made = std::make_unique<TMonomer>(number, mol.Owner);
      monomer = made.get();
      mol.Owner->LinkedObjects().Insert(std::move(made));
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t index = stream.ReadSmallInt();
      TEdAtom* atom = index >= 0 && index < mol.Atoms().Count() ? mol.Atoms().At(index) : nullptr;
      if (atom != nullptr && monomer->Atoms.IndexOf(atom) < 0) monomer->Atoms.Insert(atom);
    }
    const std::uint8_t labelLength = stream.ReadByte();
    if (labelLength > 0) monomer->Label = stream.ReadBytes(labelLength);
    if (!compact && stream.ReadByte() != 0) {
      const std::int32_t length = stream.ReadSmallInt();
      if (length < 0 || length > BytesLeft(stream)) return stream.Error(kStreamBadData, length);
      monomer->BracketRecord = stream.ReadBytes(static_cast<std::size_t>(length));
    }
  }
}

void RemoveMoleculeFromMonomers(const TEdMol& mol) {
  if (mol.Owner == nullptr) return;
  TLinkedObjects& linked = mol.Owner->LinkedObjects();
  for (std::int32_t i = linked.Count(); i-- > 0;) {
    TMonomer* monomer = AsMonomer(linked.At(i));
    if (monomer == nullptr) continue;
    for (std::int32_t j = monomer->Atoms.Count(); j-- > 0;) {
      if (monomer->Atoms.At(j)->Owner == &mol) monomer->Atoms.AtDelete(j);
    }
    if (monomer->Atoms.IsEmpty()) linked.AtFree(i);
  }
}

void RemoveAtomFromMonomers(const TEdAtom& atom) {
  if (atom.Owner == nullptr || atom.Owner->Owner == nullptr) return;
  TLinkedObjects& linked = atom.Owner->Owner->LinkedObjects();
  for (std::int32_t i = linked.Count(); i-- > 0;) {
    TMonomer* monomer = AsMonomer(linked.At(i));
    if (monomer == nullptr || monomer->Atoms.IndexOf(&atom) < 0) continue;
    monomer->Atoms.Delete(&atom);
    monomer->Changed = true;
    if (monomer->Atoms.IsEmpty()) linked.AtFree(i);
  }
}

namespace {

/// A new monomer of the number on the picture, with the label, brackets and angle of source.
TMonomer& AddMonomerLike(const TMonomer& source, std::uint16_t number, TPicture& picture) {
  auto made = std::make_unique<TMonomer>(number, &picture);
  made->OriginNumber = source.Number;
  made->Label = source.Label;
  made->BracketRecord = source.BracketRecord;
  made->Angle = source.Angle;
  TMonomer& monomer = *made;
  picture.LinkedObjects().Insert(std::move(made));
  return monomer;
}

/// The copy's counterpart of a source monomer on the copy's picture: the one made from it in this copy, else
/// a new one that keeps its number when the picture has no monomer of that number.
TMonomer* CounterpartOf(const TMonomer& source, TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && monomer != &source && monomer->OriginNumber == source.Number) return monomer;
  }
  const bool numberFree = FindMonomer(picture, source.Number) == nullptr;
  return &AddMonomerLike(source, numberFree ? source.Number : HighestMonomerNumber(picture) + 1, picture);
}

}  // namespace

void CopyMonomersOf(const TEdMol& source, const TEdMol& copy, TMonomerCopy how) {
  if (how == TMonomerCopy::Leave || source.Owner == nullptr || copy.Owner == nullptr ||
      source.Atoms().Count() != copy.Atoms().Count())
    return;
  std::int32_t at = 0;
  std::vector<const TMonomer*> monomers;
  while (const TMonomer* monomer = NextMonomerOf(source, at)) monomers.push_back(monomer);
  // The molecule's own index of its atoms answers; a copy without monomers builds nothing.
  for (const TMonomer* monomer : monomers) {
    TMonomer* target = CounterpartOf(*monomer, *copy.Owner);
    for (const TEdAtom* atom : monomer->Atoms) {
      const std::int32_t found = source.IndexOfAtom(atom);
      if (found < 0) continue;
      TEdAtom* copied = copy.Atoms().At(found);
      if (target->Atoms.IndexOf(copied) < 0) target->Atoms.Insert(copied);
    }
  }
}

void CopyMonomersOfAtoms(std::span<const TAtomCopy> copies, TPicture& picture) {
  if (copies.empty() || copies.front().original->Owner == nullptr) return;
  const TPicture* from = copies.front().original->Owner->Owner;
  if (from == nullptr) return;
  // The source monomers are taken first: a copy onto the same picture adds to the list being walked.
  std::vector<const TMonomer*> sources;
  for (TLinkedObject* object : from->LinkedObjects())
    if (const TMonomer* monomer = AsMonomer(object)) sources.push_back(monomer);
  for (const TMonomer* source : sources) {
    TMonomer* target = nullptr;
    for (const TAtomCopy& pair : copies) {
      if (source->Atoms.IndexOf(pair.original) < 0) continue;
      if (target == nullptr) {
        const std::uint16_t highest = HighestMonomerNumber(picture);
        if (highest == UINT16_MAX) return;
        target = &AddMonomerLike(*source, static_cast<std::uint16_t>(highest + 1), picture);
        // Beside its source on one picture the copy is a monomer of its own, which later copies of the
        // source must not take for theirs.
        if (from == &picture) target->OriginNumber = 0;
      }
      target->Atoms.Insert(pair.copy);
    }
  }
}

TRRect MonomerBoundsOf(const TEdMol& mol) {
  TRRect bounds;
  ResetRBounds(bounds);
  std::int32_t at = 0;
  while (const TMonomer* monomer = NextMonomerOf(mol, at)) ExtendRBounds(bounds, monomer->GetBounds());
  return bounds;
}

}  // namespace ventrolo
