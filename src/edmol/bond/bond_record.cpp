#include "base/exceptions.h"
#include "base/stream.h"
#include "document/pages/picture.h"
#include "document/styles/bond_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"

namespace ventrolo {

namespace {

constexpr std::size_t kMaxShapeLength = 255;

bool IsStoredKind(std::uint8_t kind) {
  return kind == kKindNone || (kind >= kKindAromatic && kind <= kKindSemiboldDouble) ||
         (kind >= kKindQuadruple && kind <= kKindDashedDoubleArrow);
}

std::int16_t Low16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

}  // namespace

void TEdBond::Store(TBaseStream& stream) const {
  TEdObject::Store(stream);
  std::uint8_t present = kBondRecLevel;
  if (!CustomShape.empty()) present |= kBondRecShape;
  if (Kind != kKindNone) present |= kBondRecKind;
  stream.WriteByte(present);
  if (TPicture* picture = Picture()) {
    picture->WriteStyleRef(stream, style_);
  } else {
    stream.WriteSmallInt(-1);
  }
  stream.WriteSmallInt(static_cast<std::int16_t>(Owner != nullptr ? Owner->IndexOfAtom(Atom1) : -1));
  stream.WriteSmallInt(static_cast<std::int16_t>(Owner != nullptr ? Owner->IndexOfAtom(Atom2) : -1));
  stream.WriteByte(Order);
  stream.WriteSmallInt(Low16(DrawnSegment.Left));
  stream.WriteSmallInt(Low16(DrawnSegment.Top));
  stream.WriteSmallInt(Low16(DrawnSegment.Right));
  stream.WriteSmallInt(Low16(DrawnSegment.Bottom));
  stream.WriteByte(Position);
  stream.WriteByte(Placement);
  stream.WriteByte(Side);
  std::uint8_t flags = 0;
  if (RingBond) flags |= kBondFlagRing;
  if (InAromaticRing) flags |= kBondFlagAromatic;
  if (InDelocalization) flags |= kBondFlagDelocalized;
  stream.WriteByte(flags);
  if (!CustomShape.empty()) {
    const std::size_t length = std::min(CustomShape.size(), kMaxShapeLength);
    stream.WriteByte(static_cast<std::uint8_t>(length));
    stream.Write(CustomShape.data(), length);
  }
  stream.WriteLong(CrossingLevel);
  if (Kind != kKindNone) stream.WriteByte(Kind);
}

TEdBond::TEdBond(TBaseStream& stream, TEdMol* owner) : TEdObject(stream, owner) {}

std::unique_ptr<TEdBond> TEdBond::Load(TBaseStream& stream, TEdMol* owner,
                                       const std::function<TEdAtom*(std::int32_t)>& atomAt) {
  std::unique_ptr<TEdBond> bond(new TEdBond(stream, owner));
  const std::uint8_t present = stream.ReadByte();
  if (TPicture* picture = bond->Picture()) {
    // A reference to no bond style (or to a record that could not be read) draws with the default style.
    bond->style_ = picture->ReadStyleRefAs<TBondStyle>(stream);
    if (bond->style_ == nullptr) bond->style_ = picture->AddStyleAs(DefaultBondStyle());
  } else {
    stream.ReadSmallInt();
  }
  bond->Atom1 = atomAt(stream.ReadSmallInt());
  bond->Atom2 = atomAt(stream.ReadSmallInt());
  if (bond->Atom1 == nullptr || bond->Atom2 == nullptr || bond->Atom1 == bond->Atom2) RaiseFail(*bond);
  bond->Order = stream.ReadByte();
  bond->DrawnSegment.Left = stream.ReadSmallInt();
  bond->DrawnSegment.Top = stream.ReadSmallInt();
  bond->DrawnSegment.Right = stream.ReadSmallInt();
  bond->DrawnSegment.Bottom = stream.ReadSmallInt();
  bond->Position = stream.ReadByte();
  bond->Placement = stream.ReadByte();
  bond->Side = stream.ReadByte();
  if (bond->Placement > kSide3) bond->Placement = kPlaceAuto;
  if (bond->Side < kSideCentred || bond->Side > kSide3) bond->Side = kSideCentred;
  const std::uint8_t flags = stream.ReadByte();
  bond->RingBond = (flags & kBondFlagRing) != 0;
  bond->InAromaticRing = (flags & kBondFlagAromatic) != 0;
  bond->InDelocalization = (flags & kBondFlagDelocalized) != 0;
  if ((present & kBondRecShape) != 0) bond->CustomShape = stream.ReadBytes(stream.ReadByte());
  bond->CrossingLevel = (present & kBondRecLevel) != 0 ? stream.ReadLong() : kLevelFront;
  bond->Kind = (present & kBondRecKind) != 0 ? stream.ReadByte() : std::uint8_t{kKindNone};
  if (!IsStoredKind(bond->Kind)) {
    EditorState().LoadRepaired = true;
    bond->SetCustomShape("Any");
  }
  bond->Width = bond->CalcWidth();
  bond->OutlineState = kOutlineNone;
  for (TBondEnd& end : bond->Ends) end.Clear();
  bond->ClearOutline();
  return bond;
}

}  // namespace ventrolo
