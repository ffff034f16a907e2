#include "test_objects.h"

#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "document/pages/picture.h"
#include "document/register_document.h"

namespace ventrolo::test {

TTestBox::TTestBox(std::uint8_t kind, TPicture& owner, TRRect rect, const TGrPenInfo& pen, const TGrBrushInfo& brush)
    : TRectGraphObject(kind, &owner),
      Pen(owner.AddStyleAs(TPenStyle(pen))),
      Brush(owner.AddStyleAs(TBrushStyle(brush))) {
  Rect = rect;
}

TTestBox::TTestBox(const TTestBox& source, TPicture* owner)
    : TRectGraphObject(source, owner),
      Pen(source.Pen ? owner->AddStyleAs(*source.Pen) : nullptr),
      Brush(source.Brush ? owner->AddStyleAs(*source.Brush) : nullptr),
      extra_(source.extra_) {}

TTestBox::TTestBox(TBaseStream& stream, TPicture* owner)
    : TRectGraphObject(stream, owner),
      Pen(owner->ReadStyleRefAs<TPenStyle>(stream)),
      Brush(owner->ReadStyleRefAs<TBrushStyle>(stream)) {}

TTestBox::~TTestBox() {
  Owner->ReleaseStyle(Pen);
  Owner->ReleaseStyle(Brush);
}

void TTestBox::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  Owner->WriteStyleRef(stream, Pen);
  Owner->WriteStyleRef(stream, Brush);
}

std::unique_ptr<TGraphObject> TTestBox::Clone(TPicture& owner) const {
  return std::make_unique<TTestBox>(*this, &owner);
}

void TTestBox::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  const TGrPenInfo* info = record.Get<TGrPenInfo>();
  if (styleKind != kStylePen || !info || !Pen) return;
  TGrPenInfo pen = Pen->Info;
  ApplyPenInfo(pen, *info);
  TPenStyle* old = Pen;
  Pen = Owner->AddStyleAs(TPenStyle(pen));
  Owner->ReleaseStyle(old);
}

void TTestBox::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  TGrPenInfo* info = record.Get<TGrPenInfo>();
  if (styleKind != kStylePen || !info || !Pen) return;
  if (first) {
    *info = Pen->Info;
  } else {
    MergePenInfo(*info, Pen->Info);
  }
  first = false;
}

TTestNote::TTestNote(TPicture& owner, std::string text) : TRectGraphObject(kGraphText, &owner), Text(std::move(text)) {}
TTestNote::TTestNote(const TTestNote& source, TPicture* owner) : TRectGraphObject(source, owner), Text(source.Text) {}
TTestNote::TTestNote(TBaseStream& stream, TPicture* owner) : TRectGraphObject(stream, owner), Text(stream.ReadStr()) {}

void TTestNote::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  stream.WriteStr(Text);
}

std::unique_ptr<TGraphObject> TTestNote::Clone(TPicture& owner) const {
  return std::make_unique<TTestNote>(*this, &owner);
}

TTestBitmap::TTestBitmap(TPicture& owner, std::unique_ptr<TDib> dib, std::int32_t id)
    : TRectGraphObject(kGraphBitmap, &owner), BitmapId(id) {
  bool reused = false;
  handler_ = owner.AddBitmap(dib, id, reused);
}

TTestBitmap::TTestBitmap(const TTestBitmap& source, TPicture* owner)
    : TRectGraphObject(source, owner), BitmapId(source.BitmapId) {
  Update();
}

TTestBitmap::TTestBitmap(TBaseStream& stream, TPicture* owner)
    : TRectGraphObject(stream, owner), BitmapId(stream.ReadLong()) {}

TTestBitmap::~TTestBitmap() { Owner->ReleaseBitmap(handler_); }

void TTestBitmap::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  stream.WriteLong(BitmapId);
}

std::unique_ptr<TGraphObject> TTestBitmap::Clone(TPicture& owner) const {
  return std::make_unique<TTestBitmap>(*this, &owner);
}

void TTestBitmap::Update() {
  if (!handler_) handler_ = Owner->RefBitmap(BitmapId);
}

TTestTableStyle::TTestTableStyle(TBaseStream& stream) : TGraphStyle(stream), Value(stream.ReadLong()) {
  Kind = kStyleTable;
}

void TTestTableStyle::Store(TBaseStream& stream) const {
  TGraphStyle::Store(stream);
  stream.WriteLong(Value);
}

int TTestTableStyle::Compare(const TGraphStyle& other) const {
  if (int order = TGraphStyle::Compare(other)) return order;
  const auto& table = static_cast<const TTestTableStyle&>(other);
  return Value < table.Value ? -1 : (table.Value < Value ? 1 : 0);
}

namespace {

template <typename T>
std::unique_ptr<TGraphObject> LoadTest(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<T>(stream, &owner);
}

std::unique_ptr<TGraphStyle> LoadTableStyle(TBaseStream& stream) { return std::make_unique<TTestTableStyle>(stream); }

}  // namespace

void RegisterTestKinds() {
  FreeGraphRegistry();
  // The stand-in table style is registered first, so that it wins over the document's own.
  RegisterGraphStyleClass(kStyleTable, LoadTableStyle);
  RegisterDocument();
  RegisterGraphObjectClass(kGraphLine, LoadTest<TTestBox>);
  RegisterGraphObjectClass(kGraphRect, LoadTest<TTestBox>);
  RegisterGraphObjectClass(kGraphEllipse, LoadTest<TTestBox>);
  RegisterGraphObjectClass(kGraphText, LoadTest<TTestNote>);
  RegisterGraphObjectClass(kGraphBitmap, LoadTest<TTestBitmap>);
}

TGrPenInfo Pen(std::int32_t width, TColor color) { return {width, kPenSolid, color}; }
TGrBrushInfo SolidBrush(TColor color) { return {kBrushSolid, color, 0, 0, 0}; }

std::unique_ptr<TDib> SmallDib(std::uint8_t shade) {
  auto dib = std::make_unique<TDib>(4, 3, 256);
  for (std::uint8_t& byte : dib->Bits()) byte = shade;
  return dib;
}

}  // namespace ventrolo::test
