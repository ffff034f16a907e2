#include "spectra/label_draw_style.h"

#include "base/stream.h"
#include "spectra/doc_layers.h"

namespace ventrolo {

TLabelDrawStyle::TLabelDrawStyle(const TBaseLayerInfo& layer)
    : Callout(layer.Callout), CalloutPen(layer.Pen), Font(layer.Font), Transparent(layer.Transparent) {}

void TLabelDrawStyle::Load(TBaseStream& stream) {
  Callout = stream.ReadBool();
  Transparent = stream.ReadBool();
  CalloutPen.reset();
  Font.reset();
  if (stream.ReadBool()) ReadPenInfo(stream, CalloutPen.emplace());
  if (stream.ReadBool()) ReadFontInfo(stream, Font.emplace());
}

void TLabelDrawStyle::Store(TBaseStream& stream) const {
  stream.WriteBool(Callout);
  stream.WriteBool(Transparent);
  stream.WriteBool(CalloutPen.has_value());
  if (CalloutPen) WritePenInfo(stream, *CalloutPen);
  stream.WriteBool(Font.has_value());
  if (Font) WriteFontInfo(stream, *Font);
}

void TLabelDrawStyle::LoadFrame(TBaseStream& stream) {
  stream.BeginReadValueBlockEmpty();
  Framed = stream.ReadBool();
  ReadPenInfo(stream, FramePen);
  stream.EndReadBlock();
}

void TLabelDrawStyle::StoreFrame(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteBool(Framed);
  WritePenInfo(stream, FramePen);
  stream.EndWriteValueBlock();
}

}  // namespace ventrolo
