#include "chem/molecule/data/monomers.h"

#include <algorithm>
#include <vector>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/stream.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainTag = 0;
constexpr int kBracketsLimit = 2;
constexpr int kUnitsLimit = 10;
constexpr int kUnitsDelta = 10;

/// Presence bits of a unit's block tag.
enum MonomerField : std::uint8_t {
  kHasTopLabel = 1,
  kHasBottomLabel = 2,
  kHasStyleCode = 4,
  kHasBrackets = 8,
  kHasLabelBracket = 16,
  kHasBracketType = 32,
};

}  // namespace

TMolDataBrackets::TMolDataBrackets() : TColl(kBracketsLimit, kBracketsLimit) {}

TMolDataBrackets::TMolDataBrackets(const TMolDataBrackets* source) : TColl(kBracketsLimit, kBracketsLimit) {
  if (!source) RaiseFail(*this);
  for (const TMolDataBracket* b : *source) Push(std::make_unique<TMolDataBracket>(*b));
}

TMolDataBrackets::TMolDataBrackets(TBaseStream& stream) : TColl(kBracketsLimit, kBracketsLimit) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataBrackets::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TMolDataBracket> TMolDataBrackets::GetItem(TBaseStream& stream) {
  auto bracket = std::make_unique<TMolDataBracket>();
  bracket->X1 = stream.ReadSingle();
  bracket->Y1 = stream.ReadSingle();
  bracket->X2 = stream.ReadSingle();
  bracket->Y2 = stream.ReadSingle();
  return bracket;
}

void TMolDataBrackets::PutItem(TBaseStream& stream, const TMolDataBracket* item) const {
  TMolDataBracket none;
  const TMolDataBracket& b = item ? *item : none;
  stream.WriteSingle(b.X1);
  stream.WriteSingle(b.Y1);
  stream.WriteSingle(b.X2);
  stream.WriteSingle(b.Y2);
}

void TMolDataBrackets::AddBracket(float x1, float y1, float x2, float y2) {
  Push(std::make_unique<TMolDataBracket>(TMolDataBracket{x1, y1, x2, y2}));
}

bool TMolDataBrackets::GetBracket(int index, float& x1, float& y1, float& x2, float& y2) const {
  if (!ValidIndex(index)) return false;
  const TMolDataBracket& b = *Items()[static_cast<std::size_t>(index)];
  x1 = b.X1;
  y1 = b.Y1;
  x2 = b.X2;
  y2 = b.Y2;
  return true;
}

std::string TMolDataBrackets::AsText() const {
  std::string text;
  for (const TMolDataBracket* b : *this) {
    text += "(" + CoordinateText(b->X1) + " " + CoordinateText(b->Y1) + " " + CoordinateText(b->X2) + " " +
            CoordinateText(b->Y2) + ")";
  }
  return text;
}

TMolDataMonomer::TMolDataMonomer() = default;

TMolDataMonomer::TMolDataMonomer(TBaseStream& stream) {
  std::uint8_t mask = stream.BeginReadBlock();
  TMolDataAtomsList atoms(stream);
  CopyAtoms(&atoms, false);
  if (mask & kHasTopLabel) TopLabel = stream.ReadStr();
  if (mask & kHasBottomLabel) BottomLabel = stream.ReadStr();
  if (mask & kHasStyleCode) StyleCode = stream.ReadLong();
  if (mask & kHasBrackets) Brackets = std::make_unique<TMolDataBrackets>(stream);
  if (mask & kHasLabelBracket) LabelBracket = stream.ReadLong();
  if (mask & kHasBracketType) BracketType = stream.ReadByte();
  stream.EndReadBlock();
}

TMolDataMonomer::TMolDataMonomer(const TMolDataMonomer& source)
    : TMolDataAtomsList(0),
      TopLabel(source.TopLabel),
      BottomLabel(source.BottomLabel),
      StyleCode(source.StyleCode),
      LabelBracket(source.LabelBracket),
      BracketType(source.BracketType) {
  CopyAtoms(&source, true);
  if (source.Brackets) Brackets = std::make_unique<TMolDataBrackets>(source.Brackets.get());
  if (source.Nested) Nested = std::make_unique<TMolDataMonomers>(*source.Nested);
}

TMolDataMonomer::~TMolDataMonomer() = default;

void TMolDataMonomer::Store(TBaseStream& stream) const {
  std::uint8_t mask = 0;
  if (!TopLabel.empty()) mask |= kHasTopLabel;
  if (!BottomLabel.empty()) mask |= kHasBottomLabel;
  if (StyleCode >= 0) mask |= kHasStyleCode;
  if (Brackets) mask |= kHasBrackets;
  if (LabelBracket >= 0) mask |= kHasLabelBracket;
  if (BracketType != kDefaultBracketType) mask |= kHasBracketType;
  stream.BeginWriteBlock(mask);
  TMolDataAtomsList::Store(stream);
  if (mask & kHasTopLabel) stream.WriteStr(TopLabel);
  if (mask & kHasBottomLabel) stream.WriteStr(BottomLabel);
  if (mask & kHasStyleCode) stream.WriteLong(StyleCode);
  if (mask & kHasBrackets) Brackets->StoreBlock(stream);
  if (mask & kHasLabelBracket) stream.WriteLong(LabelBracket);
  if (mask & kHasBracketType) stream.WriteByte(BracketType);
  stream.EndWriteBlock();
}

std::string TMolDataMonomer::AsText() const {
  std::string text = TMolDataAtomsList::AsText();
  if (!TopLabel.empty()) AppendTextField(text, "TL", TopLabel);
  if (!BottomLabel.empty()) AppendTextField(text, "BL", BottomLabel);
  if (Brackets) AppendTextField(text, "BR", Brackets->AsText());
  if (LabelBracket != kNotSet) AppendTextField(text, "LB", IntToText(LabelBracket));
  if (BracketType != kDefaultBracketType) AppendTextField(text, "BT", IntToText(BracketType));
  if (StyleCode != kNotSet) AppendTextField(text, "DS", IntToText(StyleCode));
  return text;
}

void TMolDataMonomer::AddBracket(float x1, float y1, float x2, float y2) {
  if (!Brackets) Brackets = std::make_unique<TMolDataBrackets>();
  Brackets->AddBracket(x1, y1, x2, y2);
}

bool TMolDataMonomer::GetBracket(int index, float& x1, float& y1, float& x2, float& y2) const {
  return Brackets && Brackets->GetBracket(index, x1, y1, x2, y2);
}

std::string TMolDataMonomer::LabelText() const {
  if (TopLabel.empty() && BottomLabel.empty()) return "?";
  return TopLabel + "/" + BottomLabel;
}

TMolDataMonomers& TMolDataMonomer::GetNested() {
  if (!Nested) Nested = std::make_unique<TMolDataMonomers>();
  return *Nested;
}

std::vector<std::int32_t> TMolDataMonomer::OwnAtomMarks(int atomCount, std::int32_t mark) const {
  std::vector<std::int32_t> marks(static_cast<std::size_t>(std::max(atomCount, 0)) + 1, 0);
  // Nested atoms are held apart by a second mark, cleared at the end, so that each list is read once.
  const std::int32_t nestedMark = mark + 1;
  const auto inRange = [&](std::uint16_t atom) { return atom < marks.size(); };
  if (Nested) {
    for (const TMolDataMonomer* inner : *Nested)
      for (const std::uint16_t atom : inner->Atoms())
        if (inRange(atom)) marks[atom] = nestedMark;
  }
  for (const std::uint16_t atom : Atoms())
    if (inRange(atom) && marks[atom] != nestedMark) marks[atom] = mark;
  std::replace(marks.begin(), marks.end(), nestedMark, 0);
  return marks;
}

TMolDataMonomers::TMolDataMonomers() : TColl(kUnitsLimit, kUnitsDelta) {}

TMolDataMonomers::TMolDataMonomers(const TMolDataMonomers& source) : TColl(kUnitsLimit, kUnitsDelta) {
  for (const TMolDataMonomer* unit : source) Push(std::make_unique<TMolDataMonomer>(*unit));
}

TMolDataMonomers::TMolDataMonomers(TBaseStream& stream) : TColl(kUnitsLimit, kUnitsDelta) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataMonomers::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TMolDataMonomer> TMolDataMonomers::GetItem(TBaseStream& stream) {
  return std::make_unique<TMolDataMonomer>(stream);
}

void TMolDataMonomers::PutItem(TBaseStream& stream, const TMolDataMonomer* item) const {
  (item ? *item : TMolDataMonomer()).Store(stream);
}

std::unique_ptr<TMolDataMonomer> TMolDataMonomers::DuplicateItem(const TMolDataMonomer& item) {
  return std::make_unique<TMolDataMonomer>(item);
}

std::unique_ptr<TMolDataMonomers> TMolDataMonomers::CreateNested(const TMolDataMonomers& source) {
  auto nested = std::make_unique<TMolDataMonomers>();
  for (const TMolDataMonomer* unit : source) nested->AddNested(std::make_unique<TMolDataMonomer>(*unit));
  return nested;
}

void TMolDataMonomers::AddNested(std::unique_ptr<TMolDataMonomer> unit) {
  TMolDataMonomer* parent = nullptr;
  std::vector<TMolDataMonomer*> inside;
  std::vector<TMolDataMonomer*> overlapping;
  for (TMolDataMonomer* x : *this) {
    if (x->ContainsAll(unit.get())) {
      parent = x;
      break;
    }
    if (unit->ContainsAll(x)) {
      inside.push_back(x);
    } else if (x->ContainsAny(unit.get())) {
      overlapping.push_back(x);
    }
  }
  if (parent) {
    parent->GetNested().AddNested(std::move(unit));
    return;
  }
  if (inside.empty() && overlapping.empty()) {
    Push(std::move(unit));
    return;
  }
  if (!inside.empty()) {
    for (TMolDataMonomer* x : inside) {
      int index = IndexOf(x);
      unit->GetNested().AddNested(AtPut(index, nullptr));
    }
    Pack();
    Push(std::move(unit));
    return;
  }
  // Only overlaps: the shared atoms become a unit of their own, with the properties of the unit that
  // held them and the new unit nested inside it.
  for (TMolDataMonomer* x : overlapping) {
    auto shared = std::make_unique<TMolDataMonomer>(*x);
    shared->SetCount(0);
    shared->Nested.reset();
    auto sharedOfUnit = std::make_unique<TMolDataMonomer>(*unit);
    sharedOfUnit->SetCount(0);
    sharedOfUnit->Nested.reset();
    const std::vector<std::uint16_t> unitAtoms = unit->SortedAtoms();
    for (int i = 0; i < x->GetCount(); ++i) {
      std::uint16_t atom = x->Get(i);
      if (atom == 0 || !std::binary_search(unitAtoms.begin(), unitAtoms.end(), atom)) continue;
      sharedOfUnit->AddAtom(atom);
      shared->AddAtom(atom);
      x->Put(i, 0);
    }
    x->RemoveZeros();
    if (x->GetCount() == 0) Free(x);
    if (shared->GetCount() > 0) {
      const std::vector<std::uint16_t> sharedAtoms = shared->SortedAtoms();
      for (int i = 0; i < unit->GetCount(); ++i)
        if (std::binary_search(sharedAtoms.begin(), sharedAtoms.end(), unit->Get(i))) unit->Put(i, 0);
      unit->RemoveZeros();
      TMolDataMonomer* placed = At(Push(std::move(shared)));
      placed->GetNested().AddNested(std::move(sharedOfUnit));
    }
  }
  unit->RemoveZeros();
  if (unit->GetCount() > 0) Push(std::move(unit));
}

bool TMolDataMonomers::AnyContainsAtom(std::uint16_t atom) const {
  for (const TMolDataMonomer* unit : *this) {
    if (unit->ContainsAtom(atom)) return true;
  }
  return false;
}

std::string TMolDataMonomers::LabelsOfAtom(std::uint16_t atom) const {
  std::vector<std::string> labels;
  for (const TMolDataMonomer* unit : *this) {
    if (unit->ContainsAtom(atom)) labels.push_back(unit->LabelText());
  }
  return JoinSortedTexts(std::move(labels));
}

}  // namespace ventrolo
