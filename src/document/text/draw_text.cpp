// The text object: construction, the sharing of its styles, the stored form, style editing over a
// selection and the replacement of field codes. Its frame and drawing are draw_text_frame.cpp.

#include "document/text/draw_text.h"

#include <algorithm>

#include "base/dates.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/macro_editor.h"

namespace ventrolo {
namespace {

constexpr char kFieldOpen = '{';
constexpr char kFieldMark = '$';
constexpr char kFieldClose = '}';
constexpr std::string_view kFieldLetters = "ADFJLNOPST";
constexpr std::string_view kDatePattern = "dd/mm/yyyy";
constexpr std::string_view kTimePattern = "hh:mm:ss";
/// The info texts that the field letters name.
constexpr std::size_t kInfoL = 0, kInfoJ = 1, kInfoA = 2, kInfoO = 3;

template <typename S>
bool Holds(const std::vector<S*>& styles, const S* style) {
  return std::find(styles.begin(), styles.end(), style) != styles.end();
}

/// The picture's style equal to the given one, held once by the list: a second reference is given back.
template <typename S>
S* ShareOnce(TPicture& picture, std::vector<S*>& held, const S& style) {
  S* shared = picture.AddStyleAs(style);
  if (Holds(held, shared)) {
    picture.ReleaseStyle(shared);
  } else {
    held.push_back(shared);
  }
  return shared;
}

template <typename S>
std::size_t PositionIn(const std::vector<S*>& styles, const S* style) {
  const auto at = std::find(styles.begin(), styles.end(), style);
  return at == styles.end() ? 0 : static_cast<std::size_t>(at - styles.begin());
}

}  // namespace

TDrawText::TDrawText(TPicture& picture, bool scaleText, const TFontStyle& font, const TParStyle& parStyle, TRRect rect)
    : TGraphObject(kGraphText, &picture), ScaleText(scaleText) {
  NormalizeRRect(rect);
  TFontStyle* shared = picture.AddStyleAs(font);
  TParStyle* sharedPar = picture.AddStyleAs(parStyle);
  if (!shared || !sharedPar) RaiseFail(*this);
  Fonts = {shared};
  ParStyles = {sharedPar};
  Text = std::make_unique<TFormatText>(sharedPar, RoundSingle(std::fabs(rect.Right - rect.Left)), shared);
  Text->Resolution = picture.Resolution();
  SetRect(rect);
}

std::unique_ptr<TDrawText> TDrawText::CreateWithText(TPicture& picture, bool scaleText, const TFormatText& text,
                                                     TRRect rect) {
  auto object = std::make_unique<TDrawText>(picture, scaleText, *text.FirstItem()->FirstItem()->FirstItem()->Font,
                                            *text.FirstItem()->Style, rect);
  object->Text = std::make_unique<TFormatText>(text);
  object->Text->Resolution = picture.Resolution();
  object->AdoptTextStyles();
  NormalizeRRect(rect);
  rect.Bottom = rect.Top + static_cast<float>(object->Text->TextHeight());
  if (scaleText) {
    rect.Right = rect.Left + static_cast<float>(object->Text->MaxLineWidth()) + 1.0f;
    object->Text->SetWidth(TrueRound(rect.Right - rect.Left));
  }
  object->SetRect(rect);
  return object;
}

TDrawText::TDrawText(const TDrawText& source, TPicture& picture)
    : TGraphObject(source, &picture),
      Center(source.Center),
      CornerA(source.CornerA),
      CornerB(source.CornerB),
      Bounds(source.Bounds),
      Corner1(source.Corner1),
      Corner2(source.Corner2),
      Text(std::make_unique<TFormatText>(*source.Text)),
      ScaleText(source.ScaleText),
      ScaleX(source.ScaleX),
      ScaleY(source.ScaleY),
      FrameWidth(source.FrameWidth),
      FrameHeight(source.FrameHeight) {
  AdoptTextStyles();
}

TDrawText::TDrawText(TBaseStream& stream, TPicture& picture) : TGraphObject(stream, &picture) {
  Kind = kGraphText;
  TTextStyleTable styles;
  const auto fail = [&] {
    for (TGraphStyle* style : styles) picture.ReleaseStyle(style);
    RaiseFail(*this);
  };
  const std::int16_t count = stream.ReadSmallInt();
  const std::int64_t left = stream.Remaining();
  if (count < 0 || !stream.IsOK() || (left >= 0 && count * std::int64_t{2} > left)) fail();
  for (std::int16_t i = 0; i < count; ++i) styles.push_back(picture.ReadStyleRef(stream));
  ScaleText = stream.ReadBool();
  if (ScaleText) {
    ScaleX = stream.ReadSingle();
    ScaleY = stream.ReadSingle();
  }
  Bounds = {stream.ReadSingle(), stream.ReadSingle(), stream.ReadSingle(), stream.ReadSingle()};
  for (TRPoint* point : {&Center, &CornerA, &CornerB, &Corner1, &Corner2})
    *point = {stream.ReadSingle(), stream.ReadSingle()};
  if (!stream.IsOK()) fail();
  try {
    Text = TFormatText::Load(stream, styles);
  } catch (const EFail&) {
    fail();
  }
  if (!stream.IsOK()) fail();
  Text->Resolution = picture.Resolution();
  for (TGraphStyle* style : styles) {
    if (auto* font = dynamic_cast<TFontStyle*>(style))
      Fonts.push_back(font);
    else if (auto* par = dynamic_cast<TParStyle*>(style))
      ParStyles.push_back(par);
    else
      picture.ReleaseStyle(style);
  }
  // One reference for each style the text uses, and none for the others.
  AdoptTextStyles();
  FrameSize(FrameWidth, FrameHeight);
}

std::unique_ptr<TGraphObject> LoadDrawText(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<TDrawText>(stream, owner);
}

TDrawText::~TDrawText() { ReleaseStyles(Fonts, ParStyles); }

void TDrawText::ReleaseStyles(std::vector<TFontStyle*>& fonts, std::vector<TParStyle*>& parStyles) {
  for (TParStyle* style : parStyles) Owner->ReleaseStyle(style);
  for (TFontStyle* font : fonts) Owner->ReleaseStyle(font);
  parStyles.clear();
  fonts.clear();
}

void TDrawText::AdoptTextStyles() {
  std::vector<TFontStyle*> fonts;
  std::vector<TParStyle*> parStyles;
  for (const auto& paragraph : *Text) {
    paragraph->Style = ShareOnce(*Owner, parStyles, *paragraph->Style);
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) block->Font = ShareOnce(*Owner, fonts, *block->Font);
    }
  }
  std::swap(fonts, Fonts);
  std::swap(parStyles, ParStyles);
  ReleaseStyles(fonts, parStyles);
}

void TDrawText::Store(TBaseStream& stream) const {
  WriteFormatByte(stream, 0);
  TTextStyleTable styles(Fonts.begin(), Fonts.end());
  styles.insert(styles.end(), ParStyles.begin(), ParStyles.end());
  stream.WriteSmallInt(static_cast<std::int16_t>(styles.size()));
  for (const TGraphStyle* style : styles) Owner->WriteStyleRef(stream, style);
  stream.WriteBool(ScaleText);
  if (ScaleText) {
    stream.WriteSingle(ScaleX);
    stream.WriteSingle(ScaleY);
  }
  for (const float value : {Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom}) stream.WriteSingle(value);
  for (const TRPoint& point : {Center, CornerA, CornerB, Corner1, Corner2}) {
    stream.WriteSingle(point.X);
    stream.WriteSingle(point.Y);
  }
  Text->Store(stream, styles);
}

std::unique_ptr<TGraphObject> TDrawText::Clone(TPicture& owner) const {
  return std::make_unique<TDrawText>(*this, owner);
}

void TDrawText::SetResolution(std::int32_t dpi) {
  TGraphObject::SetResolution(dpi);
  Text->Resolution = dpi;
  Update();
}

void TDrawText::GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const {
  // A text has fonts and paragraph styles only: for any other kind it leaves the record to the other objects.
  if (styleKind == kStyleFont && !Fonts.empty()) {
    if (TGrFontInfo* info = record.Get<TGrFontInfo>()) {
      if (first) *info = Fonts.front()->Info();
      for (const TFontStyle* font : Fonts) MergeFontInfo(*info, font->Info());
      first = false;
    }
  } else if (styleKind == kStylePar && !ParStyles.empty()) {
    if (TParFormat* format = record.Get<TParFormat>()) {
      if (first) *format = ParStyles.front()->Format();
      for (const TParStyle* style : ParStyles) MergeParFormat(*format, style->Format());
      first = false;
    }
  }
}

void TDrawText::SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) {
  bool changed = false;
  if (styleKind == kStyleFont) {
    const TGrFontInfo* requested = record.Get<TGrFontInfo>();
    if (!requested || Fonts.empty()) return;
    TGrFontInfo wanted = *requested;
    if (wanted.Size == 0) wanted.Size = 1;
    LimitFontSize(wanted);
    // One new style for each old one, at the same position, so that blocks find theirs by position.
    std::vector<TFontStyle*> fonts;
    for (const TFontStyle* font : Fonts) {
      TGrFontInfo info = font->Info();
      ApplyFontInfo(info, wanted);
      changed = changed || info.Size != font->Info().Size || info.Style != font->Info().Style ||
                info.Name != font->Info().Name;
      fonts.push_back(Owner->AddStyleAs(TFontStyle(info, Owner->Resolution())));
    }
    for (const auto& paragraph : *Text) {
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) block->Font = fonts[PositionIn(Fonts, block->Font)];
      }
    }
    std::vector<TParStyle*> none;
    ReleaseStyles(Fonts, none);
    Fonts = std::move(fonts);
    // The widths changed: break the lines again.
    for (const auto& paragraph : *Text) {
      if (paragraph->HoldsChars()) paragraph->ReflowAll();
    }
  } else if (styleKind == kStylePar) {
    const TParFormat* requested = record.Get<TParFormat>();
    if (!requested || ParStyles.empty()) return;
    changed = true;
    std::vector<TParStyle*> styles;
    for (const TParStyle* style : ParStyles) {
      TParFormat format = style->Format();
      ApplyDefinedParFormat(format, *requested);
      styles.push_back(Owner->AddStyleAs(TParStyle(format)));
    }
    for (const auto& paragraph : *Text) paragraph->SetStyle(styles[PositionIn(ParStyles, paragraph->Style)]);
    std::vector<TFontStyle*> none;
    ReleaseStyles(none, ParStyles);
    ParStyles = std::move(styles);
  } else {
    return;
  }
  AdoptTextStyles();
  if (changed) FitFrameToText();
}

bool TDrawText::HasFields(std::int32_t pageIndex) const {
  return const_cast<TDrawText*>(this)->ExpandFieldCodes(true, pageIndex);
}

bool TDrawText::ExpandFields(std::int32_t pageIndex) {
  const bool found = ExpandFieldCodes(false, pageIndex);
  if (found) Update();
  return found;
}

std::string TDrawText::FieldValue(char letter, std::int32_t pageIndex) const {
  const TGraphDocument* document = Owner ? Owner->Owner() : nullptr;
  const auto info = [document](std::size_t index) { return document ? document->InfoTexts[index] : std::string(); };
  switch (letter) {
    case 'A':
      return info(kInfoA);
    case 'J':
      return info(kInfoJ);
    case 'L':
      return info(kInfoL);
    case 'O':
      return info(kInfoO);
    case 'F':
      return document ? ExtractNameOf(document->FileName()) : std::string();
    case 'P':
      return document ? document->FileName() : std::string();
    case 'N':
      return IntToText(std::int64_t{pageIndex} + 1);
    case 'S':
      return document ? IntToText(document->PageCount()) : std::string();
    case 'D': {
      const LocalDateTime now = LocalNow();
      return FormatDatePattern(kDatePattern, now.Day, now.Month, now.Year);
    }
    case 'T':
      return SecondsToText(CurrentTimeSeconds(), kTimePattern);
    default:
      return {};
  }
}

bool TDrawText::ExpandFieldCodes(bool testOnly, std::int32_t pageIndex) {
  TMacroEditor editor(Text.get(), nullptr);
  editor.TextHome(false);
  bool found = false;
  while (editor.FindChar(kFieldOpen)) {
    const std::int32_t start = editor.CaretIndex();
    editor.MoveRight(1, false);
    if (editor.CharAtCursor() != kFieldMark) continue;
    editor.MoveRight(1, false);
    const char letter = UpperChar(editor.CharAtCursor());
    if (letter == '\0' || kFieldLetters.find(letter) == std::string_view::npos) continue;
    if (!editor.FindChar(kFieldClose)) break;
    found = true;
    if (testOnly) break;
    editor.MoveRight(1, false);
    editor.SetSelection(editor.CaretIndex(), start);
    editor.DeleteSelection();
    // The value takes the font at the cursor; the search goes on after it.
    if (const std::string value = FieldValue(letter, pageIndex); !value.empty()) editor.InsertString(value);
  }
  return found;
}

}  // namespace ventrolo
