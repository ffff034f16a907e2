#include <limits>

#include "base/exceptions.h"
#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/pages/style_carry.h"
#include "document/styles/atom_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kWriterFlags = kAtomRecRadical | kAtomRecValueBlock;
/// The longest text a signed 16-bit length can announce.
constexpr std::size_t kMaxStoredText = 32767;

void WriteGuid(TBaseStream& stream, const sys::TGUID& id) {
  const auto bytes = id.ToBytes();
  stream.Write(bytes.data(), bytes.size());
}

sys::TGUID ReadGuid(TBaseStream& stream) {
  std::array<std::uint8_t, sys::TGUID::kStoredSize> bytes{};
  stream.Read(bytes.data(), bytes.size());
  return sys::TGUID::FromBytes(bytes);
}

void WriteSmallText(TBaseStream& stream, std::string_view text) {
  const std::size_t length = std::min(text.size(), kMaxStoredText);
  stream.WriteSmallInt(static_cast<std::int16_t>(length));
  stream.Write(text.data(), length);
}

std::string ReadSmallText(TBaseStream& stream) {
  const std::int16_t length = stream.ReadSmallInt();
  return length > 0 ? stream.ReadBytes(static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

void TEdAtom::Store(TBaseStream& stream) const {
  TEdObject::Store(stream);
  std::uint8_t flags = kWriterFlags;
  if (ChargeElsewhere) flags |= kAtomRecChargeElsewhere;
  if (HasLabel()) flags |= kAtomRecLabel;
  if (!Links.empty()) flags |= kAtomRecLinks;
  if (AtomNumber > 0) flags |= kAtomRecNumber;
  if (AttachmentTag) flags |= kAtomRecAttachmentTag;
  if (ChargeRadicalElsewhere) flags |= kAtomRecChargeRadicalElsewhere;
  stream.WriteByte(flags);
  if (TPicture* picture = Picture()) {
    picture->WriteStyleRef(stream, style_);
  } else {
    stream.WriteSmallInt(-1);
  }
  stream.WriteSmallInt(StoredElementIndex(Element));
  stream.WriteShortInt(ExplicitValence);
  stream.WriteShortInt(Charge);
  stream.WriteSmallInt(static_cast<std::int16_t>(std::clamp<std::int32_t>(MassNumber, -32768, 32767)));
  WriteSmallText(stream, NumberText.value_or(std::string()));
  stream.WriteSingle(X);
  stream.WriteSingle(Y);
  stream.WriteSingle(Z);
  stream.WriteByte(ForcedHydrogenSide);
  stream.WriteByte(LabelMode);
  std::uint8_t chem = 0;
  if (ValenceFixed) chem |= kAtomChemValenceFixed;
  if (ChargeGiven) chem |= kAtomChemChargeGiven;
  if (ChargeKept) chem |= kAtomChemChargeKept;
  if (ChargeHolder) chem |= kAtomChemChargeHolder;
  stream.WriteByte(chem);
  stream.WriteByte(Display.ToBits());
  stream.WriteBool(Group != nullptr);
  if (Group != nullptr) Group->Store(stream);
  WriteSmallText(stream, LabelText);
  if (HasLabel()) {
    stream.WriteSmallInt(static_cast<std::int16_t>(std::min<std::size_t>(LabelPieces.size(), kMaxStoredText)));
    stream.WriteBool(LabelReversed);
    stream.WriteSmallInt(static_cast<std::int16_t>(std::clamp<std::int32_t>(AnchorIndex, 0, 32767)));
  }
  stream.WriteByte(Radical);
  if (!Links.empty()) {
    const std::size_t count = std::min(Links.size(), kMaxStoredText);
    stream.WriteSmallInt(static_cast<std::int16_t>(count));
    for (std::size_t i = 0; i < count; ++i) WriteGuid(stream, Links[i]);
  }
  if (AtomNumber > 0) {
    stream.WriteWord(AtomNumber);
    stream.WriteBool(NumberHighlighted);
  }
  if (AttachmentTag) WriteGuid(stream, AttachmentTag->Own);
  const std::uint8_t values = (LabelMarkup.empty() ? 0 : kAtomValueMarkup) | (Alias.empty() ? 0 : kAtomValueAlias);
  stream.BeginWriteValueBlock(&values, sizeof values);
  if (!LabelMarkup.empty()) stream.WriteLongStr(LabelMarkup);
  if (!Alias.empty()) stream.WriteLongStr(Alias);
  stream.EndWriteValueBlock();
}

TEdAtom::TEdAtom(TBaseStream& stream, TEdMol* owner) : TEdObject(stream, owner) { ReadRecord(stream); }

void TEdAtom::ReadRecord(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  ChargeElsewhere = (flags & kAtomRecChargeElsewhere) != 0;
  ChargeRadicalElsewhere = (flags & kAtomRecChargeRadicalElsewhere) != 0;
  TPicture* picture = Picture();
  if (picture != nullptr) {
    style_ = picture->ReadStyleRefAs<TAtomStyle>(stream);
    // A reference to no atom style (or to a record that could not be read) draws with the default style.
    if (style_ == nullptr) style_ = picture->AddStyleAs(DefaultAtomStyle());
  } else {
    stream.ReadSmallInt();
  }
  const std::int16_t element = stream.ReadSmallInt();
  bool outOfTable = false;
  if (element == kStoredLabelElement) {
    Element = LabelElement();
  } else if (element == kStoredAttachmentElement) {
    Element = AttachmentElement();
  } else if (element >= 0 && element < ElementTable().Count()) {
    Element = ElementTable().At(StoredElementPosition(element));
  } else {
    Element = LabelElement();
    outOfTable = true;
    ElementIndexOutOfTable() = true;
  }
  ExplicitValence = stream.ReadShortInt();
  Charge = static_cast<std::int8_t>(std::clamp<int>(stream.ReadShortInt(), -kMaxAtomCharge, kMaxAtomCharge));
  MassNumber = stream.ReadSmallInt();
  if (std::string number = ReadSmallText(stream); !number.empty()) NumberText = std::move(number);
  X = stream.ReadSingle();
  Y = stream.ReadSingle();
  Z = stream.ReadSingle();
  ForcedHydrogenSide = stream.ReadByte();
  if (ForcedHydrogenSide > kSideAbove) ForcedHydrogenSide = kSideAuto;
  LabelMode = stream.ReadByte();
  if (LabelMode > kLabelAuto) LabelMode = kLabelAuto;
  const std::uint8_t chem = stream.ReadByte();
  ValenceFixed = (chem & kAtomChemValenceFixed) != 0;
  ChargeGiven = (chem & kAtomChemChargeGiven) != 0;
  ChargeKept = (chem & kAtomChemChargeKept) != 0;
  ChargeHolder = (chem & kAtomChemChargeHolder) != 0;
  Display = TAtomDisplay::FromBits(stream.ReadByte());
  // A group that cannot be read fails the whole atom record: the molecule's reader skips it by its length,
  // where going on inside it would read the rest of the record from the wrong place.
  if (stream.ReadBool()) Group = TEdMol::Load(stream, picture);
  std::string label = ReadSmallText(stream);
  std::int16_t pieceCount = 0;
  if (!label.empty()) {
    pieceCount = stream.ReadSmallInt();
    LabelReversed = stream.ReadBool();
    SetLabelText(label);
  }
  if ((flags & kAtomRecLabel) != 0) AnchorIndex = stream.ReadSmallInt();
  if ((flags & kAtomRecRadical) != 0) Radical = stream.ReadByte();
  if ((flags & kAtomRecLinks) != 0) {
    const std::int16_t count = stream.ReadSmallInt();
    if (count < 0) RaiseFail(*this);
    for (std::int16_t i = 0; i < count; ++i) AddLink(ReadGuid(stream));
  }
  if ((flags & kAtomRecNumber) != 0) {
    AtomNumber = stream.ReadWord();
    NumberHighlighted = stream.ReadBool();
  }
  if ((flags & kAtomRecAttachmentTag) != 0)
    AttachmentTag = TAttachmentTag{ReadGuid(stream), CurrentAttachmentContext()};
  if ((flags & kAtomRecValueBlock) != 0) {
    std::uint8_t values = 0;
    stream.BeginReadValueBlock(&values, sizeof values);
    if ((values & kAtomValueMarkup) != 0) SetLabelMarkup(stream.ReadLongStr());
    if ((values & kAtomValueAlias) != 0) Alias = stream.ReadLongStr();
    stream.EndReadBlock();
  }
  if (outOfTable) AssignLabel("?");
  if (pieceCount < 0 || static_cast<std::size_t>(pieceCount) != LabelPieces.size()) ResizePieceRects();
  if (AnchorIndex < 0 || AnchorIndex >= static_cast<std::int32_t>(LabelText.size())) AnchorIndex = 0;
  HydrogenSide = kSideRight;
  LayoutDue = true;
  LabelVisible = true;
  LabelEmpty = false;
}

std::unique_ptr<TEdAtom> TEdAtom::CreateCopy(const TEdAtom& source, TPicture* picture, TEdMol* owner,
                                             TStyleCarry* styles) {
  if (source.Owner == nullptr || picture == nullptr || owner == nullptr) RaiseFail(source);
  std::unique_ptr<TEdAtom> atom(new TEdAtom(owner));
  atom->CopyFrom(source, owner);
  atom->style_ = styles != nullptr ? styles->Take(source.Style()) : picture->AddStyleAs(source.Style());
  atom->LabelText = source.LabelText;
  atom->LabelMarkup = source.LabelMarkup;
  atom->Alias = source.Alias;
  atom->Hydrogens = source.Hydrogens;
  atom->NumberText = source.NumberText;
  atom->Element = source.Element;
  atom->ValenceCorrect = source.ValenceCorrect;
  atom->ValenceFixed = source.ValenceFixed;
  atom->ChargeGiven = source.ChargeGiven;
  atom->ChargeKept = source.ChargeKept;
  atom->Charge = source.Charge;
  atom->ChargeElsewhere = source.ChargeElsewhere;
  atom->ChargeRadicalElsewhere = source.ChargeRadicalElsewhere;
  atom->Radical = source.Radical;
  atom->ExplicitValence = source.ExplicitValence;
  atom->MassNumber = source.MassNumber;
  atom->X = source.X;
  atom->Y = source.Y;
  atom->Z = source.Z;
  atom->SavedPosition = source.SavedPosition;
  atom->LabelRect = source.LabelRect;
  atom->Pieces = source.Pieces;
  atom->FusePartner = source.FusePartner;
  atom->ForcedHydrogenSide = source.ForcedHydrogenSide;
  atom->HydrogenSide = source.HydrogenSide;
  atom->LayoutDue = source.LayoutDue;
  atom->IsolationMark = source.IsolationMark;
  atom->LabelMode = source.LabelMode;
  atom->Display = source.Display;
  atom->LabelEmpty = source.LabelEmpty;
  atom->LabelVisible = source.LabelVisible;
  if (source.Group != nullptr) atom->Group = TEdMol::CreateCopy(*source.Group, picture, false);
  atom->LabelPieces = source.LabelPieces;
  atom->LabelReversed = source.LabelReversed;
  atom->AnchorIndex = source.AnchorIndex;
  atom->Links = source.Links;
  atom->AtomNumber = source.AtomNumber;
  atom->NumberGiven = source.NumberGiven;
  atom->NumberHighlighted = source.NumberHighlighted;
  atom->AttachmentTag = source.AttachmentTag;
  atom->ChargeHolder = source.ChargeHolder;
  return atom;
}

}  // namespace ventrolo
