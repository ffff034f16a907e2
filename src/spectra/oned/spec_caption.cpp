#include "spectra/oned/spec_caption.h"

#include "base/numbers.h"
#include "base/stream.h"
#include "document/styles/font_style.h"
#include "ports/port/graph_port.h"
#include "spectra/fstring_drawing.h"

namespace ventrolo {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kHalfPoints = 2;

/// The caption's font as the formatted string drawing asks for it: its height in screen pixels.
TFontRequest RequestOf(const TGrFontInfo& font) {
  TFontRequest request;
  request.Height = -TrueRound(font.Size / kHalfPoints * ScreenPixelsPerInch() / kPointsPerInch);
  request.Face = font.Name;
  if (font.Style & kFontBold) request.Weight = kFontWeightBold;
  request.Italic = (font.Style & kFontItalic) != 0;
  return request;
}

}  // namespace

std::unique_ptr<TGraphSpecCaption> TGraphSpecCaption::Load(TBaseStream& stream) {
  auto caption = std::make_unique<TGraphSpecCaption>();
  stream.BeginReadValueBlockEmpty();
  caption->Text = stream.ReadStr();
  caption->FontIndex = stream.ReadLong();
  caption->Visible = stream.ReadBool();
  stream.EndReadBlock();
  return caption;
}

void TGraphSpecCaption::Store(TBaseStream& stream) const {
  stream.BeginWriteEmptyHeader();
  stream.WriteStr(Text);
  stream.WriteLong(FontIndex);
  stream.WriteBool(Visible);
  stream.EndWriteValueBlock();
}

void TGraphSpecCaption::TakeSpace(TRRect& rect, const TFontStyle* font) {
  if (!Visible || Text.empty() || !font) {
    CaptionRect = {0, 0, 0, 0};
    return;
  }
  const std::int32_t height = 3 * font->GetHeight() / 2;
  CaptionRect = {rect.Left, rect.Top, rect.Right, rect.Top + static_cast<float>(height)};
  rect.Top = CaptionRect.Bottom;
}

void TGraphSpecCaption::Paint(TGraphPort& port, const TGrFontInfo& font) const {
  if (!Visible || Text.empty() || CaptionRect.Bottom <= CaptionRect.Top) return;
  TDBFStringDrawProcessor processor;
  processor.ScaledScripts = true;
  processor.CreateFonts(RequestOf(font));
  port.Font().SetInfo(font);
  processor.Draw(port, Text, RRectToRect(CaptionRect),
                 {.WordWrap = false, .ColourSwitches = false, .ClipBottom = false});
}

}  // namespace ventrolo
