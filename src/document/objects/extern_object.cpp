#include "document/objects/extern_object.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "document/objects/length_parts.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "ports/port/graph_port.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kNoStyle = -1;

template <typename S>
const S* StyleAs(const TGraphStyle* style) {
  return style && style->Kind == S::kStyleKind ? dynamic_cast<const S*>(style) : nullptr;
}

}  // namespace

TExternGraphObject::TExternGraphObject(std::uint8_t kind, TPicture* owner) : TRectGraphObject(kind, owner) {}

TExternGraphObject::TExternGraphObject(const TExternGraphObject& source, TPicture* owner)
    : TRectGraphObject(source, owner),
      ExtOption(source.ExtOption),
      CurPen(source.CurPen),
      CurBrush(source.CurBrush),
      CurFont(source.CurFont) {
  for (const TGraphStyle* style : source.styles_) {
    styles_.push_back(style && Owner ? Owner->AddStyle(*style) : nullptr);
  }
}

// The extern layout puts the style references before the rectangle, so only the graphic object's own byte is
// read by the base.
TExternGraphObject::TExternGraphObject(TBaseStream& stream, TPicture* owner)
    : TRectGraphObject(stream, owner, TGraphPartOnly{}) {
  try {
    if (stream.ReadByte() != kExternFormat || !stream.IsOK()) RaiseFail(*this);
    ExtOption = stream.ReadByte();
    const std::uint16_t count = stream.ReadWord();
    if (!stream.IsOK() || stream.Remaining() < std::int64_t{2} * count) RaiseFail(*this);
    for (std::uint16_t i = 0; i < count; ++i) styles_.push_back(owner->ReadStyleRef(stream));
    CurPen = stream.ReadSmallInt();
    CurBrush = stream.ReadSmallInt();
    CurFont = stream.ReadSmallInt();
    Rect.Left = stream.ReadSingle();
    Rect.Top = stream.ReadSingle();
    Rect.Right = stream.ReadSingle();
    Rect.Bottom = stream.ReadSingle();
    if (stream.ReadBool()) stream.ReadStr();
    if (!stream.IsOK()) RaiseFail(*this);
  } catch (...) {
    ReleaseStyles();
    throw;
  }
}

TExternGraphObject::~TExternGraphObject() { ReleaseStyles(); }

void TExternGraphObject::ReleaseStyles() {
  if (Owner) {
    for (const TGraphStyle* style : styles_) Owner->ReleaseStyle(style);
  }
  styles_.clear();
}

void TExternGraphObject::LoadBlocks(TBaseStream& stream) {
  const std::uint32_t extraLength = stream.ReadDWord();
  const std::int64_t extraAt = stream.GetPos();
  if (!stream.IsOK() || stream.Remaining() < extraLength) RaiseFail(*this);
  if (!LoadExtra(stream)) stream.SeekTo(extraAt + extraLength);
  const std::uint32_t dataLength = stream.ReadDWord();
  const std::int64_t dataAt = stream.GetPos();
  if (!stream.IsOK() || stream.Remaining() < dataLength) RaiseFail(*this);
  if (!LoadData(stream, dataLength)) stream.SeekTo(dataAt + dataLength);
  if (!stream.IsOK()) RaiseFail(*this);
}

void TExternGraphObject::Store(TBaseStream& stream) const {
  WriteFormatByte(stream, 0);
  stream.WriteByte(kExternFormat);
  stream.WriteByte(ExtOption);
  stream.WriteWord(static_cast<std::uint16_t>(styles_.size()));
  for (const TGraphStyle* style : styles_) Owner->WriteStyleRef(stream, style);
  stream.WriteSmallInt(static_cast<std::int16_t>(CurPen));
  stream.WriteSmallInt(static_cast<std::int16_t>(CurBrush));
  stream.WriteSmallInt(static_cast<std::int16_t>(CurFont));
  stream.WriteSingle(Rect.Left);
  stream.WriteSingle(Rect.Top);
  stream.WriteSingle(Rect.Right);
  stream.WriteSingle(Rect.Bottom);
  const std::optional<std::string> text = GetInfoText();
  stream.WriteBool(text.has_value());
  if (text) stream.WriteStr(*text);
  TMemStream buffer;
  WriteLengthPart(stream, buffer, [&](TBaseStream& block) { StoreExtra(block); });
  WriteLengthPart(stream, buffer, [&](TBaseStream& block) { StoreData(block); });
}

TRect TExternGraphObject::GetBoundsRect() const {
  std::int32_t widest = 0;
  for (const TGraphStyle* style : styles_) {
    if (const TPenStyle* pen = StyleAs<TPenStyle>(style)) widest = std::max(widest, pen->Info.Width);
  }
  TRect bounds = RRectToRect(Rect);
  NormalizeRect(bounds);
  const std::int32_t grow = widest / 2 + 1;
  InflateRectSigned(bounds, grow, grow);
  return bounds;
}

bool TExternGraphObject::LoadData(TBaseStream& /*stream*/, std::uint32_t /*size*/) { return false; }
void TExternGraphObject::StoreExtra(TBaseStream& /*stream*/) const {}
bool TExternGraphObject::LoadExtra(TBaseStream& /*stream*/) { return false; }
void TExternGraphObject::StoreData(TBaseStream& /*stream*/) const {}

std::int32_t TExternGraphObject::AppendStyle(const TGraphStyle& style) {
  TGraphStyle* shared = Owner ? Owner->AddStyle(style) : nullptr;
  if (!shared) return kNoStyle;
  styles_.push_back(shared);
  return static_cast<std::int32_t>(styles_.size()) - 1;
}

void TExternGraphObject::ReplaceStyleAt(std::int32_t index, const TGraphStyle& style) {
  if (index < 0 || index >= StyleCount() || !Owner) return;
  TGraphStyle*& slot = styles_[static_cast<std::size_t>(index)];
  TGraphStyle* shared = Owner->AddStyle(style);
  Owner->ReleaseStyle(slot);
  slot = shared;
}

std::int32_t TExternGraphObject::AddPenStyle(const TGrPenInfo& info) { return AppendStyle(TPenStyle(info)); }
std::int32_t TExternGraphObject::AddBrushStyle(const TGrBrushInfo& info) { return AppendStyle(TBrushStyle(info)); }
std::int32_t TExternGraphObject::AddFontStyle(const TGrFontInfo& info) {
  return AppendStyle(TFontStyle(info, Owner ? Owner->Resolution() : kAbstractResolution));
}

void TExternGraphObject::SetPenStyleAt(const TGrPenInfo& info, std::int32_t index) {
  ReplaceStyleAt(index, TPenStyle(info));
}
void TExternGraphObject::SetBrushStyleAt(const TGrBrushInfo& info, std::int32_t index) {
  ReplaceStyleAt(index, TBrushStyle(info));
}
void TExternGraphObject::SetFontStyleAt(const TGrFontInfo& info, std::int32_t index) {
  ReplaceStyleAt(index, TFontStyle(info, Owner ? Owner->Resolution() : kAbstractResolution));
}

const TGraphStyle* TExternGraphObject::GetStyleAt(std::int32_t index) const {
  if (index < 0 || index >= StyleCount()) return nullptr;
  return styles_[static_cast<std::size_t>(index)];
}

void TExternGraphObject::SelectStyle(TGraphPort& port, std::int32_t index) const {
  const TGraphStyle* style = GetStyleAt(index);
  if (const TPenStyle* pen = StyleAs<TPenStyle>(style)) {
    port.Pen().SetInfo(pen->Info);
    ApplyPenStyle(port, pen->Info.Width, ObjScale);
  } else if (const TBrushStyle* brush = StyleAs<TBrushStyle>(style)) {
    port.Brush().SetInfo(brush->Info);
  } else if (const TFontStyle* font = StyleAs<TFontStyle>(style)) {
    port.Font().SetInfo(font->Info());
  }
}

void TExternGraphObject::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  if (styleKind == kStylePen && CurPen != kNoStyle) {
    const TPenStyle* pen = StyleAs<TPenStyle>(GetStyleAt(CurPen));
    const TGrPenInfo* given = record.Get<TGrPenInfo>();
    if (!pen || !given) return;
    TGrPenInfo info = pen->Info;
    ApplyPenInfo(info, *given);
    SetPenStyleAt(info, CurPen);
  } else if (styleKind == kStyleBrush && CurBrush != kNoStyle) {
    const TBrushStyle* brush = StyleAs<TBrushStyle>(GetStyleAt(CurBrush));
    const TGrBrushInfo* given = record.Get<TGrBrushInfo>();
    if (!brush || !given) return;
    TGrBrushInfo info = brush->Info;
    ApplyBrushInfo(info, *given);
    SetBrushStyleAt(info, CurBrush);
  } else if (styleKind == kStyleFont && CurFont != kNoStyle) {
    const TFontStyle* font = StyleAs<TFontStyle>(GetStyleAt(CurFont));
    const TGrFontInfo* given = record.Get<TGrFontInfo>();
    if (!font || !given) return;
    TGrFontInfo info = font->Info();
    ApplyFontInfo(info, *given);
    SetFontStyleAt(info, CurFont);
  }
}

void TExternGraphObject::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  auto gather = [&first](auto* target, const auto* style, auto merge) {
    if (!target || !style) return;
    if (first) {
      *target = style->Info;
    } else {
      merge(*target, style->Info);
    }
    first = false;
  };
  if (styleKind == kStylePen) {
    gather(record.Get<TGrPenInfo>(), StyleAs<TPenStyle>(GetStyleAt(CurPen)), MergePenInfo);
  } else if (styleKind == kStyleBrush) {
    gather(record.Get<TGrBrushInfo>(), StyleAs<TBrushStyle>(GetStyleAt(CurBrush)), MergeBrushInfo);
  } else if (styleKind == kStyleFont) {
    TGrFontInfo* target = record.Get<TGrFontInfo>();
    const TFontStyle* font = StyleAs<TFontStyle>(GetStyleAt(CurFont));
    if (!target || !font) return;
    if (first) {
      *target = font->Info();
    } else {
      MergeFontInfo(*target, font->Info());
    }
    first = false;
  }
}

// ---- TDefaultExternObject ------------------------------------------------------------------------------------

TDefaultExternObject::TDefaultExternObject(const TDefaultExternObject& source, TPicture* owner)
    : TExternGraphObject(source, owner),
      loadRect_(source.loadRect_),
      baseRect_(source.baseRect_),
      rawData_(source.rawData_),
      fontSizes_(source.fontSizes_) {}

TDefaultExternObject::TDefaultExternObject(TBaseStream& stream, TPicture* owner) : TExternGraphObject(stream, owner) {}

std::unique_ptr<TGraphObject> TDefaultExternObject::LoadUnknown(TBaseStream& stream, TPicture& owner) {
  return LoadKind<TDefaultExternObject>(stream, owner);
}

std::unique_ptr<TGraphObject> TDefaultExternObject::Clone(TPicture& owner) const {
  return std::make_unique<TDefaultExternObject>(*this, &owner);
}

bool TDefaultExternObject::LoadExtra(TBaseStream& /*stream*/) {
  fontSizes_.clear();
  for (std::int32_t i = 0; i < StyleCount(); ++i) {
    if (const TFontStyle* font = StyleAs<TFontStyle>(GetStyleAt(i))) fontSizes_.push_back(font->Info().Size);
  }
  loadRect_ = Rect;
  baseRect_ = Rect;
  return false;
}

void TDefaultExternObject::StoreExtra(TBaseStream& /*stream*/) const {}

bool TDefaultExternObject::LoadData(TBaseStream& stream, std::uint32_t size) {
  rawData_ = stream.ReadBytes(size);
  return stream.IsOK();
}

void TDefaultExternObject::StoreData(TBaseStream& stream) const { stream.Write(rawData_.data(), rawData_.size()); }

void TDefaultExternObject::Update() {
  NormalizeRRect(Rect);
  TRPoint scale;
  TRPoint offset;
  CalcRRectMapping(loadRect_, Rect, scale, offset);
  if (scale.X != 1.0f || scale.Y != 1.0f) {
    CalcRRectMapping(baseRect_, Rect, scale, offset);
    const float factor = std::min(scale.X, scale.Y);
    std::size_t fontIndex = 0;
    for (std::int32_t i = 0; i < StyleCount() && fontIndex < fontSizes_.size(); ++i) {
      const TFontStyle* font = StyleAs<TFontStyle>(GetStyleAt(i));
      if (!font) continue;
      TGrFontInfo info = font->Info();
      info.Size = RoundSingleClamped(static_cast<float>(fontSizes_[fontIndex++]) * factor);
      SetFontStyleAt(info, i);
    }
  }
  loadRect_ = Rect;
}

void TDefaultExternObject::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  const TGrFontInfo* given = record.Get<TGrFontInfo>();
  const TFontStyle* font = StyleAs<TFontStyle>(GetStyleAt(CurFont));
  if (styleKind != kStyleFont || !given || !font) return TExternGraphObject::SetStyle(styleKind, record);
  if (given->Size == kMixedSize) return;
  const std::int32_t current = font->Info().Size;
  const float ratio = current > 0 ? static_cast<float>(given->Size) / static_cast<float>(current) : 1.0f;
  TGrFontInfo kept = *given;
  kept.Size = current;
  TExternGraphObject::SetStyle(styleKind, TStyleRecordRef(kept));
  Scale({ratio, ratio}, {Rect.Left - Rect.Left * ratio, Rect.Top - Rect.Top * ratio});
  Update();
}

}  // namespace ventrolo
