#include "edmol/objects/monomer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/style_record.h"
#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/editor_state.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr std::int32_t kBracketMargin = 8;
constexpr float kLabelGap = 12.0f;
/// The pen of the brackets is this part of the letter size. The back of a bracket is three pens thick, so a
/// tenth of the letters would make it three times as heavy as a bond; a twentieth draws it a little bolder
/// than the bonds and its arms as thin as they are.
constexpr double kPenPerLetter = 20.0;
constexpr double kTenthsPerDegree = 10.0;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
/// The resolution of the label's letters before the atoms give them their size.
constexpr std::int32_t kLabelFontResolution = 300;
constexpr std::uint8_t kWriterCompact = 0;

TMonomer* AsMonomer(TLinkedObject* object) {
  return object != nullptr && object->Kind == kGraphMonomer ? static_cast<TMonomer*>(object) : nullptr;
}

std::int64_t BytesLeft(const TBaseStream& stream) { return stream.GetSize() - stream.GetPos(); }

/// The picture of the atom's molecule; null for a free atom.
const TPicture* PictureOf(const TEdAtom& atom) { return atom.Owner != nullptr ? atom.Owner->Owner : nullptr; }

bool AnySelected(const TMonomer& monomer) {
  return monomer.Atoms.FirstThat([](const TEdAtom* atom) { return atom->IsSelected(); }) != nullptr;
}

bool AllSelected(const TMonomer& monomer) {
  return monomer.Atoms.FirstThat([](const TEdAtom* atom) { return !atom->IsSelected(); }) == nullptr;
}

}  // namespace

TMonomer::TMonomer(std::uint16_t number, TPicture* picture)
    : TLinkedObject(kKind, picture),
      Resolution(picture != nullptr ? picture->Resolution() : kLabelFontResolution),
      Number(number),
      LabelFont(std::make_unique<TFontStyle>(TGrFontInfo{}, kLabelFontResolution)) {}

TMonomer::~TMonomer() = default;

std::int32_t TMonomer::LetterSize() const {
  if (Atoms.IsEmpty()) return 0;
  const TEdAtom& atom = *Atoms.At(0);
  return atom.ScaledSize(static_cast<float>(atom.Style().SymbolFont->GetHeight()));
}

TRect TMonomer::AtomBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  const bool moving = EditorState().SelectionMoving;
  for (const TEdAtom* atom : Atoms) {
    TRect label = atom->LabelRect;
    if (moving && atom->IsSelected())
      OffsetRectTo(label, TruncToInt(atom->X) - atom->SavedPosition.X, TruncToInt(atom->Y) - atom->SavedPosition.Y);
    UnionRectangles(bounds, label);
  }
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

bool TMonomer::LiesIn(const TEdMol& mol) const {
  return Atoms.FirstThat([&mol](const TEdAtom* atom) { return atom->Owner != &mol; }) == nullptr;
}

void TMonomer::PlaceLabel(const TRRect& frame) {
  LabelX = frame.Right + kLabelGap;
  LabelY = frame.Bottom - static_cast<float>(LabelFont->GetHeight());
  if (Angle == 0.0f) return;
  const TRPoint centre = RBoundsCenter(frame);
  RotatePointSinCos(LabelX, LabelY, centre.X, centre.Y, std::cos(Angle), std::sin(Angle));
}

void TMonomer::TakeTurnOfBrackets() {
  Angle = 0.0f;
  const TVertex* v0 = Brackets->DefiningShape.VertexAt(0);
  const TVertex* v1 = Brackets->DefiningShape.VertexAt(1);
  const TVertex* v2 = Brackets->DefiningShape.VertexAt(2);
  if (v0 == nullptr || v1 == nullptr || v2 == nullptr) return PlaceLabel(Brackets->GetBounds());
  // The frame was laid out from the top left corner to the right, then turned: its first edge gives the turn
  // (a positive turn is anticlockwise on the page, whose y axis points down).
  float width = 0.0f;
  float height = 0.0f;
  const TRPoint along = RPointDirection(v0->Point(), v1->Point(), &width);
  RPointDirection(v1->Point(), v2->Point(), &height);
  if (width > 0.0f) Angle = std::atan2(-along.Y, along.X);
  const TRPoint centre{(v0->X + v2->X) / 2.0f, (v0->Y + v2->Y) / 2.0f};
  PlaceLabel({centre.X - width / 2.0f, centre.Y - height / 2.0f, centre.X + width / 2.0f, centre.Y + height / 2.0f});
}

void TMonomer::RebuildBrackets() {
  ReportRepaint(GetBoundsRect());
  Brackets.reset();
  const TRect bounds = AtomBounds();
  if (Owner == nullptr || bounds.Left > bounds.Right) return;
  UpdateSizes();
  // Solid in the default pen's colour; the sizes then give the pen its width.
  TPenStyle* pen = Owner->AddStyleAs(TPenStyle(DefaultPenInfo()));
  TBrushStyle* brush = Owner->AddStyleAs(TBrushStyle(TGrBrushInfo{}));
  Brackets = std::make_unique<TDrawBrackets>(kBracketSquare, Owner, pen, brush);
  Owner->ReleaseStyle(pen);
  Owner->ReleaseStyle(brush);
  const TRRect frame = RectToRRect(bounds);
  Brackets->SetFrameRect(frame);
  PlaceLabel(frame);
  if (Angle != 0.0f) Brackets->Rotate(RBoundsCenter(frame), std::sin(Angle), std::cos(Angle));
  UpdateSizes();
  ReportRepaint(GetBoundsRect());
}

void TMonomer::UpdateSizes() {
  if (Atoms.IsEmpty()) return;
  const TEdAtom& atom = *Atoms.At(0);
  const TFontStyle& letters = *atom.Style().SymbolFont;
  const double size = static_cast<double>(letters.GetHeight()) * atom.SizeFactor;
  if (Brackets && Brackets->Pen() != nullptr) {
    TGrPenInfo pen = Brackets->Pen()->Info;
    pen.Width = TrueRound(size / kPenPerLetter);
    Brackets->SetStyle(kStylePen, TStyleRecordRef(pen));
  }
  UpdateLabelFont();
}

void TMonomer::UpdateLabelFont() {
  if (Atoms.IsEmpty()) return;
  const TEdAtom& atom = *Atoms.At(0);
  const TFontStyle& letters = *atom.Style().SymbolFont;
  TGrFontInfo font = letters.Info();
  font.Size = std::max(TrueRound(font.Size * static_cast<double>(atom.SizeFactor)), 1);
  LabelFont = std::make_unique<TFontStyle>(font, letters.Resolution());
}

TRect TMonomer::LabelBounds() const {
  TRect bounds;
  ResetBounds(bounds);
  if (Label.empty()) return bounds;
  const float width = static_cast<float>(LabelFont->TextWidth(Label));
  const float height = static_cast<float>(LabelFont->GetHeight());
  const float sine = std::sin(Angle);
  const float cosine = std::cos(Angle);
  const std::array<TRPoint, 4> corners{{{0, 0}, {width, 0}, {width, height}, {0, height}}};
  for (TRPoint corner : corners) {
    float x = LabelX + corner.X;
    float y = LabelY + corner.Y;
    RotatePointSinCos(x, y, LabelX, LabelY, cosine, sine);
    // The label's place comes from the file: rounded with clamping, a damaged one gives far bounds and never
    // raises, for the bounds are reported while a molecule goes.
    const TPoint p{RoundSingleClamped(x), RoundSingleClamped(y)};
    UnionRectangles(bounds, {p.X, p.Y, p.X, p.Y});
  }
  return bounds;
}

void TMonomer::Paint(TGraphPort& port) {
  if (!Brackets) return;
  for (const TEdAtom* atom : Atoms) {
    if (atom->Owner != nullptr && atom->Owner->HideSelected && atom->IsSelected()) return;
  }
  if (port.Resolution() != Resolution) {
    Resolution = port.Resolution();
    Brackets->CalcBracketWidth(Resolution);
    Brackets->RebuildOutline();
  }
  Brackets->Paint(port);
  if (Label.empty()) return;
  TGrFontInfo info = LabelFont->Info();
  info.Size =
      std::max(TrueRound(static_cast<double>(info.Size) * LabelFont->Resolution() / std::max(port.Resolution(), 1)), 1);
  port.Font().SetInfo(info);
  port.Font().SetEscapement(TrueRound(static_cast<double>(Angle) * kDegreesPerRadian * kTenthsPerDegree));
  port.TextOut(RoundSingleClamped(LabelX), RoundSingleClamped(LabelY), Label);
  port.Font().SetEscapement(0);
}

void TMonomer::DrawShape(TGraphPort& port) {
  if (Brackets) Brackets->DrawShape(port);
}

TRect TMonomer::GetBoundsRect() const {
  TRect bounds;
  ResetBounds(bounds);
  if (!Brackets) return bounds;
  bounds = Brackets->GetBoundsRect();
  const TRect label = LabelBounds();
  if (label.Left <= label.Right) UnionRectangles(bounds, label);
  return bounds;
}

TRRect TMonomer::GetBounds() const {
  TRRect bounds;
  ResetRBounds(bounds);
  if (!Brackets) return bounds;
  ExtendRBounds(bounds, Brackets->GetBounds());
  const TRect label = LabelBounds();
  if (label.Left <= label.Right) ExtendRBoundsByRect(bounds, label);
  return bounds;
}

void TMonomer::Move(float dx, float dy) {
  if (!Brackets) return;
  Brackets->Move(dx, dy);
  LabelX += dx;
  LabelY += dy;
}

void TMonomer::Rotate(TRPoint centre, float sine, float cosine) {
  if (!Brackets) return;
  Brackets->Rotate(centre, sine, cosine);
  Angle += std::atan2(sine, cosine);
  RotatePointSinCos(LabelX, LabelY, centre.X, centre.Y, cosine, sine);
}

void TMonomer::Scale(TRPoint factors, TRPoint offset) {
  if (!Brackets) return;
  Brackets->Scale(factors, offset);
  LabelX = LabelX * factors.X + offset.X;
  LabelY = LabelY * factors.Y + offset.Y;
  UpdateSizes();
}

void TMonomer::Transform(const TAffineMatrix& matrix) {
  if (!Brackets) return;
  Brackets->Transform(matrix);
  const TRPoint label = matrix.Map({LabelX, LabelY});
  LabelX = label.X;
  LabelY = label.Y;
  UpdateSizes();
}

std::string TMonomer::BracketRecord() const {
  if (!Brackets) return {};
  TMemStream stream;
  Brackets->Store(stream);
  return stream.ToString();
}

void TMonomer::LoadBracketRecord(std::string_view record) {
  Brackets.reset();
  if (record.empty() || Owner == nullptr) return;
  TMemStream stream(record);
  try {
    Brackets = std::make_unique<TDrawBrackets>(stream, Owner);
  } catch (const EFail&) {
    return;
  }
  UpdateLabelFont();
  // The record holds the turned brackets but neither the turn nor the label's place.
  TakeTurnOfBrackets();
}

void TMonomer::TakePartsOf(const TMonomer& source) {
  if (Label.empty()) Label = source.Label;
  Changed = source.Changed;
  Angle = source.Angle;
  LabelX = source.LabelX;
  LabelY = source.LabelY;
  Resolution = source.Resolution;
  if (Owner != nullptr && source.Brackets && source.Atoms.Count() == Atoms.Count()) {
    Brackets = std::make_unique<TDrawBrackets>(*source.Brackets, Owner);
    UpdateSizes();
  } else {
    RebuildBrackets();
  }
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
    const std::string record = carriesParts ? monomer->BracketRecord() : std::string();
    stream.WriteByte(record.empty() ? 0 : 1);
    if (!record.empty()) {
      stream.WriteSmallInt(static_cast<std::int16_t>(record.size()));
      stream.Write(record.data(), record.size());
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
      monomer->LoadBracketRecord(stream.ReadBytes(static_cast<std::size_t>(length)));
    }
  }
}

namespace {

/// Frees the monomer at the index of the picture's linked objects once it holds no atom; the monomers copied
/// from it forget their origin.
void FreeWhenEmpty(TLinkedObjects& linked, std::int32_t index) {
  const TMonomer* monomer = AsMonomer(linked.At(index));
  if (monomer == nullptr || !monomer->Atoms.IsEmpty()) return;
  const std::uint16_t number = monomer->Number;
  const TPicture* picture = monomer->Owner;
  ReportRepaint(monomer->GetBoundsRect());
  linked.AtFree(index);
  if (picture != nullptr) ClearOriginNumber(*picture, number);
}

}  // namespace

void RemoveMoleculeFromMonomers(const TEdMol& mol) {
  if (mol.Owner == nullptr) return;
  TLinkedObjects& linked = mol.Owner->LinkedObjects();
  for (std::int32_t i = linked.Count(); i-- > 0;) {
    TMonomer* monomer = AsMonomer(linked.At(i));
    if (monomer == nullptr) continue;
    for (std::int32_t j = monomer->Atoms.Count(); j-- > 0;) {
      if (monomer->Atoms.At(j)->Owner != &mol) continue;
      monomer->Atoms.AtDelete(j);
      monomer->Changed = true;
    }
    FreeWhenEmpty(linked, i);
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
    FreeWhenEmpty(linked, i);
  }
}

void PrepareMonomerRemoval(const TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects())
    if (TMonomer* monomer = AsMonomer(object)) monomer->Changed = false;
}

void MarkMonomersOfBond(const TEdBond& bond) {
  const TPicture* picture = PictureOf(*bond.Atom1);
  if (picture == nullptr) return;
  for (TLinkedObject* object : picture->LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && (monomer->Atoms.IndexOf(bond.Atom1) >= 0 || monomer->Atoms.IndexOf(bond.Atom2) >= 0))
      monomer->Changed = true;
  }
}

void AddAtomToMonomersOf(const TEdAtom& atom, TEdAtom& newAtom) {
  const TPicture* picture = PictureOf(atom);
  if (picture == nullptr) return;
  for (TLinkedObject* object : picture->LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && monomer->Atoms.IndexOf(&atom) >= 0 && monomer->Atoms.IndexOf(&newAtom) < 0)
      monomer->Atoms.Insert(&newAtom);
  }
}

void UpdateAllMonomers(const TPicture& picture, bool onlySelected) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && (!onlySelected || AnySelected(*monomer))) monomer->UpdateSizes();
  }
}

void ClearOriginNumbers(const TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects())
    if (TMonomer* monomer = AsMonomer(object)) monomer->OriginNumber = 0;
}

void ClearOriginNumber(const TPicture& picture, std::uint16_t number) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && monomer->OriginNumber == number) monomer->OriginNumber = 0;
  }
}

void MergeCopiedMonomers(TPicture& picture) {
  TLinkedObjects& linked = picture.LinkedObjects();
  for (std::int32_t i = linked.Count(); i-- > 0;) {
    TMonomer* merged = AsMonomer(linked.At(i));
    if (merged == nullptr || merged->OriginNumber != 0) continue;
    TMonomer* copy = nullptr;
    for (TLinkedObject* object : linked) {
      TMonomer* candidate = AsMonomer(object);
      if (candidate != nullptr && candidate != merged && candidate->OriginNumber == merged->Number) copy = candidate;
    }
    if (copy == nullptr) continue;
    for (TEdAtom* atom : merged->Atoms)
      if (copy->Atoms.IndexOf(atom) < 0) copy->Atoms.Insert(atom);
    linked.AtFree(i);
    copy->RebuildBrackets();
  }
}

void MonomersFollowMolecule(const TEdMol& mol, const std::function<void(TMonomer&)>& change) {
  std::int32_t at = 0;
  while (TMonomer* monomer = NextMonomerOf(mol, at)) {
    if (monomer->LiesIn(mol)) {
      change(*monomer);
    } else {
      monomer->RebuildBrackets();
    }
  }
}

void MonomersFollowSelection(const TPicture& picture, const std::function<void(TMonomer&)>& change) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer == nullptr || !AnySelected(*monomer)) continue;
    if (AllSelected(*monomer)) {
      change(*monomer);
    } else {
      monomer->RebuildBrackets();
    }
  }
}

void RebuildPartlySelectedMonomers(const TPicture& picture) {
  for (TLinkedObject* object : picture.LinkedObjects()) {
    TMonomer* monomer = AsMonomer(object);
    if (monomer != nullptr && AnySelected(*monomer) && !AllSelected(*monomer)) monomer->RebuildBrackets();
  }
}

void PaintMonomersOf(const TEdMol& mol, TGraphPort& port) {
  std::int32_t at = 0;
  while (TMonomer* monomer = NextMonomerOf(mol, at)) monomer->Paint(port);
}

namespace {

/// A new monomer of the number on the picture, copied from source.
TMonomer& AddMonomerLike(const TMonomer& source, std::uint16_t number, TPicture& picture) {
  auto made = std::make_unique<TMonomer>(number, &picture);
  made->OriginNumber = source.Number;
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
    target->TakePartsOf(*monomer);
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
    if (target != nullptr) target->TakePartsOf(*source);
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
