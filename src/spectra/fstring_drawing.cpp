#include "spectra/fstring_drawing.h"

#include <cstdlib>
#include <string>

#include "base/numbers.h"
#include "ports/port/graph_port.h"
#include "ports/port/gui_fonts.h"

namespace ventrolo {
namespace {

constexpr std::string_view kSymbolFace = "Symbol";
/// The desktop's font for windows when the drawing layer has none: 8 points of "MS Sans Serif".
constexpr std::string_view kFallbackGuiFace = "MS Sans Serif";
constexpr std::int32_t kFallbackGuiPoints = 8;
constexpr double kPointsPerInch = 72.0;
constexpr std::uint8_t kPieceAlign = kAlignLeft | kAlignMiddle;

enum class TPieceKind : std::uint8_t { Plain, Superscript, Subscript, Italic, Bold };

std::optional<TPieceKind> GroupOpener(char c) {
  switch (c) {
    case '^':
      return TPieceKind::Superscript;
    case '_':
      return TPieceKind::Subscript;
    case '%':
      return TPieceKind::Italic;
    case '*':
      return TPieceKind::Bold;
    default:
      return std::nullopt;
  }
}

bool IsSwitch(char c) { return std::string_view("rgb0+-").find(c) != std::string_view::npos; }

TFontRequest DesktopGuiFont() {
  if (const auto& gui = GuiFont()) return gui->Request();
  TFontRequest request;
  request.Height = -TrueRound(kFallbackGuiPoints * ScreenPixelsPerInch() / kPointsPerInch);
  request.Face = kFallbackGuiFace;
  return request;
}

}  // namespace

void TDBFStringDrawProcessor::CreateFonts(const TFontRequest& logFont) {
  fonts_.reset();
  TFontRequest base = logFont;
  if (FixedHeight != 0) base.Height = FixedHeight;
  const std::int32_t b = base.Height;
  const std::int32_t s = ScriptHeightOf(b);
  std::array<TFontRequest, kFontSlots> fonts;
  fonts[kNormal] = base;
  fonts[kBold] = base;
  fonts[kBold].Weight = kFontWeightBold;
  fonts[kItalic] = base;
  fonts[kItalic].Italic = true;
  fonts[kScript] = base;
  fonts[kScript].Height = s;
  fonts[kSymbol] = base;
  fonts[kSymbol].Face = kSymbolFace;
  fonts[kScriptSymbol] = fonts[kSymbol];
  fonts[kScriptSymbol].Height = s - 2;
  fonts_ = fonts;
  BaseHeight = std::abs(b);
  ScriptHeight = std::abs(s);
  LineHeight = BaseHeight + TrueRound(ScriptHeight * 4.0 / 3.0);
}

void TDBFStringDrawProcessor::EnsureFonts() {
  if (fonts_) return;
  TFontRequest gui = DesktopGuiFont();
  gui.TrueTypeOnly = true;
  CreateFonts(gui);
}

bool TDBFStringDrawProcessor::GetLogFont(TFontRequest& logFont) {
  EnsureFonts();
  if (!fonts_) return false;
  logFont = (*fonts_)[kNormal];
  return true;
}

std::int32_t TDBFStringDrawProcessor::CurrentHeight() const {
  if (fonts_) return (*fonts_)[kNormal].Height;
  if (FixedHeight != 0) return FixedHeight;
  return DesktopGuiFont().Height;
}

std::int32_t TDBFStringDrawProcessor::ScriptHeightOf(std::int32_t height) const {
  if (ScaledScripts) return TrueRound(height * 0.66);
  return height >= 0 ? 2 * height / 3 : height + 1;
}

std::int32_t TDBFStringDrawProcessor::LineAdvance(bool scripted, std::int32_t resolution) const {
  const std::int32_t ppi = ScreenPixelsPerInch();
  if (resolution <= 0) resolution = ppi;
  std::int32_t h = 0;
  if (fonts_) {
    h = scripted ? LineHeight : BaseHeight;
  } else {
    h = std::abs(CurrentHeight());
    if (scripted) h += TrueRound(std::abs(ScriptHeightOf(CurrentHeight())) * 4.0 / 3.0);
  }
  return RoundHalfEven(static_cast<double>(h) * resolution / ppi);
}

/// One reading of a marked-up text, drawing its pieces or, when measuring, widening a rectangle by them.
class TDBFStringDrawProcessor::TWalk {
 public:
  TWalk(TDBFStringDrawProcessor& owner, TGraphPort& port, const TRect& frame, TFStringOptions options, TRect* measured)
      : owner_(owner), port_(port), frame_(frame), options_(options), measured_(measured) {
    resolution_ = port.Resolution();
    ppi_ = ScreenPixelsPerInch();
    x_ = frame.Left;
    y_ = frame.Top + ScreenToPort(owner.ScriptHeight / 3.0);
  }

  void Run(std::string_view text) {
    std::string piece;
    TPieceKind kind = TPieceKind::Plain;
    bool inGroup = false;
    bool going = true;
    const auto flush = [&] {
      going = going && Piece(kind, false, piece);
      piece.clear();
    };
    for (std::size_t i = 0; i < text.size() && going;) {
      const char c = text[i];
      const bool hasNext = i + 1 < text.size();
      const char next = hasNext ? text[i + 1] : '\0';
      if (!inGroup && next == '{' && GroupOpener(c)) {
        flush();
        kind = *GroupOpener(c);
        inGroup = true;
        i += 2;
      } else if (inGroup && c == '}') {
        flush();
        kind = TPieceKind::Plain;
        inGroup = false;
        ++i;
      } else if (c == '$' && hasNext) {
        if (next == '$') {
          piece += '$';
        } else {
          flush();
          going = going && Piece(kind, true, std::string(1, next));
        }
        i += 2;
      } else if (c == '|' && hasNext && IsSwitch(next)) {
        flush();
        Switch(next);
        i += 2;
      } else {
        piece += c;
        ++i;
      }
    }
    if (going) Piece(kind, false, piece);
  }

 private:
  std::int32_t ScreenToPort(double pixels) const { return TrueRound(resolution_ * pixels / ppi_); }

  void Switch(char s) {
    if (!options_.ColourSwitches || measured_) return;
    switch (s) {
      case 'r':
        return port_.Font().SetColor(kSwitchRed);
      case 'g':
        return port_.Font().SetColor(kSwitchGreen);
      case 'b':
        return port_.Font().SetColor(kSwitchBlue);
      case '0':
        return port_.Font().SetColor(kSwitchDefaultText);
      case '+':
        filling_ = true;
        return;
      case '-':
        filling_ = false;
        return;
      default:
        return;
    }
  }

  TFontSlot SlotOf(TPieceKind kind, bool symbol) const {
    switch (kind) {
      case TPieceKind::Superscript:
      case TPieceKind::Subscript:
        return symbol ? kScriptSymbol : kScript;
      case TPieceKind::Italic:
        return kItalic;
      case TPieceKind::Bold:
        return kBold;
      default:
        return symbol ? kSymbol : kNormal;
    }
  }

  std::int32_t OffsetOf(TPieceKind kind) const {
    if (kind == TPieceKind::Superscript) return -ScreenToPort(owner_.ScriptHeight / 3.0);
    if (kind == TPieceKind::Subscript) return ScreenToPort(owner_.BaseHeight - owner_.ScriptHeight * 2.0 / 3.0);
    return 0;
  }

  /// Draws one piece; false when it ran past the right edge without word wrap, which ends the drawing.
  bool Piece(TPieceKind kind, bool symbol, std::string_view text) {
    if (text.empty()) return true;
    if (owner_.fonts_) port_.Font().SetLogFont((*owner_.fonts_)[SlotOf(kind, symbol)]);
    const std::int32_t d = OffsetOf(kind);
    const bool scripted = kind == TPieceKind::Superscript || kind == TPieceKind::Subscript;
    std::size_t i = 0;
    while (i < text.size()) {
      std::string line;
      std::int32_t width = 0;
      bool complete = false;
      const std::size_t start = i;
      for (; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 32 && c != '\r') continue;
        if (options_.WordWrap && c == '\r') {
          ++i;
          complete = true;
          break;
        }
        const std::int32_t w = port_.Font().CharWidth(static_cast<unsigned char>(c));
        if (x_ + width + w > frame_.Right) {
          complete = true;
          break;
        }
        width += w;
        line += c;
      }
      const TRect rect{x_, y_ + d, x_ + width, y_ + d + port_.Font().Height()};
      if (options_.ClipBottom && rect.Bottom > frame_.Bottom) return true;
      Emit(rect, line);
      if (!complete) {
        x_ += width;
        continue;
      }
      if (!options_.WordWrap) return false;
      y_ += owner_.LineAdvance(owner_.ScriptLineSpacing && scripted, resolution_);
      x_ = frame_.Left;
      if (i == start) ++i;
    }
    return true;
  }

  void Emit(const TRect& rect, std::string_view line) {
    if (measured_) {
      measured_->Top = std::min(measured_->Top, rect.Top);
      measured_->Right = std::max(measured_->Right, rect.Right);
      measured_->Bottom = std::max(measured_->Bottom, rect.Bottom);
      return;
    }
    if (owner_.FillEnabled && filling_) {
      const TGrBrushInfo brush = port_.Brush().Info();
      const TGrPenInfo pen = port_.Pen().Info();
      port_.Brush().SetSolid(owner_.BackgroundColor);
      port_.Pen().SetNone();
      port_.RectangleR(rect);
      port_.Brush().SetInfo(brush);
      port_.Pen().SetInfo(pen);
    }
    port_.TextInRect(rect, line, kPieceAlign);
  }

  TDBFStringDrawProcessor& owner_;
  TGraphPort& port_;
  TRect frame_;
  TFStringOptions options_;
  TRect* measured_;
  std::int32_t resolution_ = 0;
  std::int32_t ppi_ = 0;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  bool filling_ = false;
};

void TDBFStringDrawProcessor::Draw(TGraphPort& port, std::string_view text, const TRect& frame,
                                   TFStringOptions options) {
  EnsureFonts();
  const TGrFontInfo kept = port.Font().Info();
  TWalk(*this, port, frame, options, nullptr).Run(text);
  port.Font().SetInfo(kept);
}

void TDBFStringDrawProcessor::Measure(TGraphPort& port, std::string_view text, TRect& frame, bool wordWrap) {
  EnsureFonts();
  constexpr std::int32_t kUnbounded = 1 << 30;
  const std::int32_t wrapWidth = wordWrap ? frame.Right - frame.Left : kUnbounded;
  frame = {};
  const TGrFontInfo kept = port.Font().Info();
  TRect measured{};
  TWalk(*this, port, {0, 0, wrapWidth, kUnbounded}, {.WordWrap = wordWrap}, &measured).Run(text);
  port.Font().SetInfo(kept);
  frame = measured;
}

}  // namespace ventrolo
