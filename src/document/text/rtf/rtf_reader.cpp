#include "document/text/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "base/mem_stream.h"
#include "base/numbers.h"
#include "base/stream.h"
#include "base/strings.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/style_defaults.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kTwipsPerInch = 1440;
constexpr std::size_t kMaxKeywordLetters = 30;
constexpr std::size_t kMaxParameterDigits = 19;
constexpr std::size_t kRunFlushLength = 250;
constexpr std::int32_t kMaxFontSize = 999;
constexpr char kParagraphEnd = '\n';
constexpr char kEndOfFile = 26;
constexpr std::uint8_t kDirtyCharacter = 1;
constexpr std::uint8_t kDirtyParagraph = 2;
constexpr std::int32_t kScriptSuper = 0x00FF;
constexpr std::int32_t kScriptSub = 0xFF00;
/// What "sub" without a parameter stores: its second byte set.
constexpr std::int32_t kSubscriptDefault = 0x100;

enum class TKeywordKind : std::uint8_t { Character, Destination, Property, Special };

enum TProperty : int {
  kPropBold,
  kPropItalic,
  kPropUnderline,
  kPropStrike,
  kPropFont,
  kPropFontSize,
  kPropColor,
  kPropScript,
  kPropLeftIndent,
  kPropRightIndent,
  kPropFirstIndent,
  kPropSpaceBefore,
  kPropSpaceAfter,
  kPropJustification,
  kPropDefaultTab,
  kPropDefaultFont,
  kPropPaperWidth,
  kPropPaperHeight,
  kPropMarginLeft,
  kPropMarginRight,
  kPropMarginTop,
  kPropMarginBottom,
  kPropPageStart,
  kPropFacingPages,
  kPropLandscape,
  kPropColumns,
  kPropSectionBreak,
  kPropPageNumberX,
  kPropPageNumberY,
  kPropPageNumberFormat,
  kPropRed,
  kPropGreen,
  kPropBlue,
  kPropResetParagraph,
  kPropResetCharacter,
  kPropResetSection,
};

enum TSpecial : int { kSpecialBinary, kSpecialHex, kSpecialSkipUnknown };

enum TDestinationCode : int { kDestFontTable, kDestColorTable, kDestSkip };

struct TKeyword {
  std::string_view Word;
  std::int32_t Default;
  /// The default replaces any parameter.
  bool UseDefault;
  TKeywordKind Kind;
  int Index;
};

constexpr TKeyword Prop(std::string_view word, std::int32_t value, int property, bool always = false) {
  return {word, value, always, TKeywordKind::Property, property};
}
constexpr TKeyword Char(std::string_view word, char c) { return {word, 0, false, TKeywordKind::Character, c}; }
constexpr TKeyword Dest(std::string_view word, int destination = kDestSkip) {
  return {word, 0, false, TKeywordKind::Destination, destination};
}
constexpr TKeyword Special(std::string_view word, int special) {
  return {word, 0, false, TKeywordKind::Special, special};
}

const std::vector<TKeyword>& KeywordTable() {
  static const std::vector<TKeyword> table = [] {
    std::vector<TKeyword> words = {
        Prop("b", 1, kPropBold),
        Prop("i", 1, kPropItalic),
        Prop("ul", 1, kPropUnderline),
        Prop("uld", 1, kPropUnderline),
        Prop("uldash", 1, kPropUnderline),
        Prop("uldashd", 1, kPropUnderline),
        Prop("uldashdd", 1, kPropUnderline),
        Prop("uldb", 1, kPropUnderline),
        Prop("ulth", 1, kPropUnderline),
        Prop("ulw", 1, kPropUnderline),
        Prop("ulwave", 1, kPropUnderline),
        Prop("ulnone", 0, kPropUnderline, true),
        Prop("strike", 1, kPropStrike),
        Prop("striked", 1, kPropStrike),
        Prop("f", 0, kPropFont),
        Prop("fs", 24, kPropFontSize),
        Prop("cf", 0, kPropColor),
        Prop("sub", kSubscriptDefault, kPropScript),
        Prop("super", 1, kPropScript),
        Prop("nosupersub", 0, kPropScript, true),
        Prop("li", 0, kPropLeftIndent),
        Prop("ri", 0, kPropRightIndent),
        Prop("fi", 0, kPropFirstIndent),
        Prop("sb", 0, kPropSpaceBefore),
        Prop("sa", 0, kPropSpaceAfter),
        Prop("ql", 0, kPropJustification, true),
        Prop("qr", 1, kPropJustification, true),
        Prop("qc", 2, kPropJustification, true),
        Prop("qj", 3, kPropJustification, true),
        Prop("deftab", 720, kPropDefaultTab),
        Prop("deff", 0, kPropDefaultFont),
        Prop("paperw", 12240, kPropPaperWidth),
        Prop("paperh", 15480, kPropPaperHeight),
        Prop("margl", 1800, kPropMarginLeft),
        Prop("margr", 1800, kPropMarginRight),
        Prop("margt", 1440, kPropMarginTop),
        Prop("margb", 1440, kPropMarginBottom),
        Prop("pgnstart", 1, kPropPageStart, true),
        Prop("facingp", 1, kPropFacingPages, true),
        Prop("landscape", 1, kPropLandscape, true),
        Prop("cols", 1, kPropColumns),
        Prop("sbknone", 0, kPropSectionBreak, true),
        Prop("sbkcol", 1, kPropSectionBreak, true),
        Prop("sbkeven", 2, kPropSectionBreak, true),
        Prop("sbkodd", 3, kPropSectionBreak, true),
        Prop("sbkpage", 4, kPropSectionBreak, true),
        Prop("pgnx", 0, kPropPageNumberX),
        Prop("pgny", 0, kPropPageNumberY),
        Prop("pgndec", 0, kPropPageNumberFormat, true),
        Prop("pgnucrm", 1, kPropPageNumberFormat, true),
        Prop("pgnlcrm", 2, kPropPageNumberFormat, true),
        Prop("pgnucltr", 3, kPropPageNumberFormat, true),
        Prop("pgnlcltr", 4, kPropPageNumberFormat, true),
        Prop("red", 0, kPropRed),
        Prop("green", 0, kPropGreen),
        Prop("blue", 0, kPropBlue),
        Prop("pard", 0, kPropResetParagraph),
        Prop("plain", 0, kPropResetCharacter),
        Prop("sectd", 0, kPropResetSection),
        Char("par", kParagraphEnd),
        Char("\n", kParagraphEnd),
        Char("\r", kParagraphEnd),
        Char("line", kParagraphEnd),
        Char("row", kParagraphEnd),
        Char("tab", '\t'),
        Char("cell", '\t'),
        Char("ldblquote", '"'),
        Char("rdblquote", '"'),
        Char("{", '{'),
        Char("}", '}'),
        Char("\\", '\\'),
        Special("bin", kSpecialBinary),
        Special("'", kSpecialHex),
        Special("*", kSpecialSkipUnknown),
        Dest("fonttbl", kDestFontTable),
        Dest("colortbl", kDestColorTable),
        Dest("author"),
        Dest("buptim"),
        Dest("comment"),
        Dest("creatim"),
        Dest("doccomm"),
        Dest("footer"),
        Dest("footerf"),
        Dest("footerl"),
        Dest("footerr"),
        Dest("footnote"),
        Dest("ftncn"),
        Dest("ftnsep"),
        Dest("ftnsepc"),
        Dest("header"),
        Dest("headerf"),
        Dest("headerl"),
        Dest("headerr"),
        Dest("info"),
        Dest("keywords"),
        Dest("operator"),
        Dest("pict"),
        Dest("printim"),
        Dest("private1"),
        Dest("revtim"),
        Dest("rxe"),
        Dest("stylesheet"),
        Dest("subject"),
        Dest("tc"),
        Dest("title"),
        Dest("txe"),
        Dest("xe"),
    };
    std::stable_sort(words.begin(), words.end(), [](const TKeyword& a, const TKeyword& b) { return a.Word < b.Word; });
    return words;
  }();
  return table;
}

const TKeyword* FindKeyword(std::string_view word) {
  const std::vector<TKeyword>& table = KeywordTable();
  const auto at = std::lower_bound(table.begin(), table.end(), word,
                                   [](const TKeyword& entry, std::string_view key) { return entry.Word < key; });
  return at != table.end() && at->Word == word ? &*at : nullptr;
}

int HexValue(char c) {
  if (IsDecDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::int32_t ClampToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min() + 1,
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t TwipsToUnits(std::int64_t twips, std::int32_t resolution) {
  return ClampToInt32(TrueRound(std::clamp(static_cast<double>(twips) * resolution / kTwipsPerInch, -2.1e9, 2.1e9)));
}

std::int32_t UnitsToTwips(std::int64_t units, std::int32_t resolution) {
  if (resolution <= 0) return 0;
  return ClampToInt32(TrueRound(std::clamp(static_cast<double>(units) * kTwipsPerInch / resolution, -2.1e9, 2.1e9)));
}

void TRTFProcessor::TState::ResetCharacter() {
  Bold = Underline = Italic = Strike = 0;
  FontSize = 24;
  FontNumber = -1;
  ColorIndex = -1;
  Script = 0;
}

void TRTFProcessor::TState::ResetParagraph() {
  LeftIndent = RightIndent = FirstIndent = 0;
  Justification = 0;
  SpaceBefore = SpaceAfter = 0;
}

void TRTFProcessor::TState::ResetSection() {
  Columns = 1;
  SectionBreak = 0;
  PageNumberX = PageNumberY = 10;
  PageNumberFormat = 0;
}

TRTFProcessor::TRTFProcessor(std::int32_t limit) : charLimit_(limit > 0 ? limit : kNoLimit) { Reset(); }

void TRTFProcessor::Reset() {
  hasPushback_ = false;
  ended_ = false;
  groupDepth_ = 0;
  stack_.clear();
  state_ = TState();
  doc_ = TDocProps();
  param_ = 0;
  binRemaining_ = 0;
  skipDestIfUnknown_ = false;
  hexValue_ = 0;
  hexDigits_ = 0;
  fontName_.clear();
  fontTable_.clear();
  colors_.clear();
  run_.clear();
  charCount_ = 0;
  limitReached_ = false;
  result_ = TStyledText();
  font_ = nullptr;
  parStyle_ = nullptr;
  plainText_.clear();
  dirty_ = 0;
  error_ = TRtfError::None;
}

TStyledText TRTFProcessor::Parse(TBaseStream& stream, std::int32_t resolution, bool strict, std::int32_t width) {
  Reset();
  textOnly_ = false;
  stream_ = &stream;
  resolution_ = resolution > 0 ? resolution : DefaultTextResolution;
  strict_ = strict;
  font_ = result_.Keep(std::make_unique<TFontStyle>(DefaultFontInfo(), resolution_));
  parStyle_ = result_.Keep(std::make_unique<TParStyle>(DefaultParRecord()));
  std::int32_t layoutWidth = -width;
  if (width >= 0) {
    if (width > 0)
      doc_.PaperWidth =
          ClampToInt32(std::int64_t{UnitsToTwips(width, resolution_)} + doc_.MarginRight + doc_.MarginLeft);
    layoutWidth = TwipsToUnits(std::int64_t{doc_.PaperWidth} - doc_.MarginRight - doc_.MarginLeft, resolution_);
  }
  result_.Text = std::make_unique<TFormatText>(parStyle_, std::max(layoutWidth, 1), font_);
  const bool good = Run();
  stream_ = nullptr;
  if (!good) {
    const TRtfError error = error_;
    Reset();
    error_ = error;
    return {};
  }
  if (width >= 0) {
    std::int32_t read = TwipsToUnits(std::int64_t{doc_.PaperWidth} - doc_.MarginLeft - doc_.MarginRight, resolution_);
    if (width > 0 && read > width) read = 0;
    if (read > 0 && read != result_.Text->Width) result_.Text->SetWidth(read);
  }
  result_.DropUnusedStyles();
  TStyledText result = std::move(result_);
  Reset();
  return result;
}

bool TRTFProcessor::ParsePlain(TBaseStream& stream, bool strict, std::string& text) {
  Reset();
  textOnly_ = true;
  stream_ = &stream;
  strict_ = strict;
  const bool good = Run();
  stream_ = nullptr;
  text = good ? plainText_ : std::string();
  if (good && text.ends_with("\r\n")) text.resize(text.size() - 2);
  textOnly_ = false;
  const TRtfError error = error_;
  Reset();
  error_ = error;
  return good;
}

bool TRTFProcessor::Fail(TRtfError error) {
  error_ = error;
  return false;
}

bool TRTFProcessor::GetChar(char& c) {
  if (hasPushback_) {
    hasPushback_ = false;
    c = pushback_;
    return true;
  }
  if (ended_ || stream_->AtEnd() || !stream_->IsOK()) {
    ended_ = true;
    return false;
  }
  c = stream_->ReadChar();
  // A 0 or an end-of-file byte ends the input, except inside binary data, where they are data.
  ended_ = !stream_->IsOK() || (state_.Input != TInput::Binary && (c == '\0' || c == kEndOfFile));
  return !ended_;
}

bool TRTFProcessor::Run() {
  char c = 0;
  while (GetChar(c)) {
    if (strict_ && groupDepth_ < 0) return Fail(TRtfError::StackUnderflow);
    if (state_.Input == TInput::Binary) {
      ParseChar(c);
      continue;
    }
    bool good = true;
    switch (c) {
      case '{':
        good = PushState();
        break;
      case '}':
        good = PopState();
        break;
      case '\\':
        good = ParseKeyword();
        break;
      case '\r':
      case '\n':
        break;
      default:
        if (state_.Input == TInput::Hex) {
          const int digit = HexValue(c);
          if (digit < 0) return Fail(TRtfError::InvalidHex);
          hexValue_ = static_cast<std::uint8_t>(hexValue_ * 16 + digit);
          if (++hexDigits_ == 2) {
            state_.Input = TInput::Normal;
            ParseChar(static_cast<char>(hexValue_));
          }
        } else if (state_.Input == TInput::Normal) {
          ParseChar(c);
        } else {
          return Fail(TRtfError::InvalidInputState);
        }
    }
    if (!good) return false;
  }
  if (groupDepth_ < 0) return Fail(TRtfError::StackUnderflow);
  if (groupDepth_ > 0) {
    if (strict_) return Fail(TRtfError::UnclosedGroup);
    while (groupDepth_ > 0) {
      if (!PopState()) return false;
    }
  }
  FlushBuffer();
  if (!textOnly_) {
    ApplyParFormat();
    result_.Text->RemoveTrailingEmptyParagraphs();
  }
  return error_ == TRtfError::None;
}

bool TRTFProcessor::ParseKeyword() {
  char c = 0;
  if (!GetChar(c)) return Fail(TRtfError::EndInControlWord);
  if (!IsLetter(c)) return TranslateKeyword(std::string_view(&c, 1), 0, false);
  std::string word(1, c);
  bool tooLong = false;
  bool more = true;
  while ((more = GetChar(c)) && IsLetter(c)) {
    if (word.size() < kMaxKeywordLetters) {
      word += c;
    } else {
      tooLong = true;
    }
  }
  bool hasParameter = false;
  std::int32_t parameter = 0;
  bool negative = false;
  if (more && c == '-') {
    negative = true;
    if (!GetChar(c)) return Fail(TRtfError::EndInControlWord);
  }
  if (more && IsDecDigit(c)) {
    std::string digits(1, c);
    while ((more = GetChar(c)) && IsDecDigit(c)) digits += c;
    hasParameter = true;
    std::int64_t value = 0;
    const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool valid = code == std::errc() && digits.size() <= kMaxParameterDigits &&
                       value <= std::numeric_limits<std::int32_t>::max();
    parameter = valid ? static_cast<std::int32_t>(negative ? -value : value) : 0;
    param_ = parameter;
  }
  // The delimiter: a space belongs to the word, anything else is read again.
  if (more && c != ' ') {
    hasPushback_ = true;
    pushback_ = c;
  }
  // A word longer than this reader knows is no word of its table.
  return TranslateKeyword(tooLong ? std::string_view() : std::string_view(word), parameter, hasParameter);
}

bool TRTFProcessor::TranslateKeyword(std::string_view keyword, std::int32_t parameter, bool hasParameter) {
  const TKeyword* entry = keyword.empty() ? nullptr : FindKeyword(keyword);
  if (!entry) {
    if (skipDestIfUnknown_) state_.Destination = TDestination::Skip;
    skipDestIfUnknown_ = false;
    return true;
  }
  skipDestIfUnknown_ = false;
  switch (entry->Kind) {
    case TKeywordKind::Character:
      ParseChar(static_cast<char>(entry->Index));
      return true;
    case TKeywordKind::Destination:
      ChangeDestination(entry->Index == kDestFontTable    ? TDestination::FontTable
                        : entry->Index == kDestColorTable ? TDestination::ColorTable
                                                          : TDestination::Skip);
      return true;
    case TKeywordKind::Property:
      return ApplyProperty(entry->Index, entry->UseDefault || !hasParameter ? entry->Default : parameter);
    case TKeywordKind::Special:
      return ParseSpecial(entry->Index);
  }
  return Fail(TRtfError::BadTableEntry);
}

bool TRTFProcessor::PushState() {
  stack_.push_back(state_);
  state_.Input = TInput::Normal;
  ++groupDepth_;
  return true;
}

bool TRTFProcessor::PopState() {
  if (stack_.empty()) return Fail(TRtfError::StackUnderflow);
  if (state_.Destination != stack_.back().Destination && state_.Destination == TDestination::FontTable) AddFont();
  state_ = stack_.back();
  stack_.pop_back();
  --groupDepth_;
  dirty_ |= kDirtyCharacter;
  return true;
}

void TRTFProcessor::ChangeDestination(TDestination destination) {
  if (state_.Destination == TDestination::Skip) return;
  state_.Destination = destination;
  if (destination == TDestination::ColorTable) doc_.Red = doc_.Green = doc_.Blue = 0;
}

void TRTFProcessor::AddFont() {
  const auto known = std::find_if(fontTable_.begin(), fontTable_.end(),
                                  [this](const TFontEntry& entry) { return entry.Number == state_.FontNumber; });
  if (known == fontTable_.end()) {
    std::string name = fontName_;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    fontTable_.push_back({state_.FontNumber, name});
  }
  fontName_.clear();
}

bool TRTFProcessor::ApplyProperty(int property, std::int32_t value) {
  if (state_.Destination == TDestination::Skip) return true;
  dirty_ = kDirtyCharacter | kDirtyParagraph;
  const auto byte = [value] { return static_cast<std::uint8_t>(value & 0xFF); };
  switch (property) {
    case kPropBold:
      state_.Bold = byte();
      break;
    case kPropItalic:
      state_.Italic = byte();
      break;
    case kPropUnderline:
      state_.Underline = byte();
      break;
    case kPropStrike:
      state_.Strike = byte();
      break;
    case kPropFont:
      state_.FontNumber = value;
      break;
    case kPropFontSize:
      state_.FontSize = value;
      break;
    case kPropColor:
      state_.ColorIndex = value;
      break;
    case kPropScript:
      state_.Script = value;
      break;
    case kPropLeftIndent:
      state_.LeftIndent = value;
      break;
    case kPropRightIndent:
      state_.RightIndent = value;
      break;
    case kPropFirstIndent:
      state_.FirstIndent = value;
      break;
    case kPropSpaceBefore:
      state_.SpaceBefore = value;
      break;
    case kPropSpaceAfter:
      state_.SpaceAfter = value;
      break;
    case kPropJustification:
      state_.Justification = byte();
      break;
    case kPropDefaultTab:
      doc_.DefaultTab = value;
      break;
    case kPropDefaultFont:
      doc_.DefaultFont = value;
      break;
    case kPropPaperWidth:
      doc_.PaperWidth = value;
      break;
    case kPropPaperHeight:
      doc_.PaperHeight = value;
      break;
    case kPropMarginLeft:
      doc_.MarginLeft = value;
      break;
    case kPropMarginRight:
      doc_.MarginRight = value;
      break;
    case kPropMarginTop:
      doc_.MarginTop = value;
      break;
    case kPropMarginBottom:
      doc_.MarginBottom = value;
      break;
    case kPropPageStart:
      doc_.PageStart = value;
      break;
    case kPropFacingPages:
      doc_.FacingPages = byte();
      break;
    case kPropLandscape:
      doc_.Landscape = byte();
      break;
    case kPropColumns:
      state_.Columns = value;
      break;
    case kPropSectionBreak:
      state_.SectionBreak = byte();
      break;
    case kPropPageNumberX:
      state_.PageNumberX = value;
      break;
    case kPropPageNumberY:
      state_.PageNumberY = value;
      break;
    case kPropPageNumberFormat:
      state_.PageNumberFormat = byte();
      break;
    case kPropRed:
      doc_.Red = byte();
      break;
    case kPropGreen:
      doc_.Green = byte();
      break;
    case kPropBlue:
      doc_.Blue = byte();
      break;
    case kPropResetParagraph:
      state_.ResetParagraph();
      break;
    case kPropResetCharacter:
      state_.ResetCharacter();
      break;
    case kPropResetSection:
      state_.ResetSection();
      break;
    default:
      return Fail(TRtfError::BadTableEntry);
  }
  return true;
}

bool TRTFProcessor::ParseSpecial(int special) {
  if (state_.Destination == TDestination::Skip && special != kSpecialBinary) return true;
  switch (special) {
    case kSpecialBinary:
      // "\bin0" holds no data: nothing to take.
      if (param_ > 0) {
        state_.Input = TInput::Binary;
        binRemaining_ = param_;
      }
      return true;
    case kSpecialHex:
      state_.Input = TInput::Hex;
      hexValue_ = 0;
      hexDigits_ = 0;
      return true;
    case kSpecialSkipUnknown:
      skipDestIfUnknown_ = true;
      return true;
    default:
      return Fail(TRtfError::BadTableEntry);
  }
}

void TRTFProcessor::ParseChar(char c) {
  if (state_.Input == TInput::Binary && --binRemaining_ < 1) state_.Input = TInput::Normal;
  switch (state_.Destination) {
    case TDestination::Text:
      PrintChar(c);
      break;
    case TDestination::FontTable:
      if (c == ';') {
        AddFont();
      } else {
        fontName_ += c;
      }
      break;
    case TDestination::ColorTable:
      if (c == ';') colors_.push_back(RGBColor(doc_.Red, doc_.Green, doc_.Blue));
      break;
    case TDestination::Skip:
      break;
  }
}

void TRTFProcessor::PrintChar(char c) {
  // A 0 never goes into the text: it would end it.
  if (limitReached_ || c == '\0') return;
  if (charCount_ > charLimit_) {
    limitReached_ = true;
    return;
  }
  ++charCount_;
  if (!textOnly_) ApplyCharFormat();
  if (c == kParagraphEnd) {
    FlushBuffer();
    if (textOnly_) {
      plainText_ += "\r\n";
    } else {
      ApplyParFormat();
      result_.Text->InsertParagraphBreak(parStyle_, font_);
    }
    return;
  }
  run_ += c;
  if (run_.size() > kRunFlushLength) FlushBuffer();
}

void TRTFProcessor::FlushBuffer() {
  if (run_.empty()) return;
  if (textOnly_) {
    plainText_ += run_;
  } else {
    result_.Text->InsertString(run_, font_);
  }
  run_.clear();
}

void TRTFProcessor::ApplyCharFormat() {
  if ((dirty_ & kDirtyCharacter) == 0) return;
  FlushBuffer();
  TGrFontInfo info = DefaultFontInfo();
  const std::int32_t number = state_.FontNumber < 0 ? doc_.DefaultFont : state_.FontNumber;
  const auto known = std::find_if(fontTable_.begin(), fontTable_.end(),
                                  [number](const TFontEntry& entry) { return entry.Number == number; });
  if (known != fontTable_.end() && !known->Name.empty()) info.Name = known->Name;
  if (state_.FontSize >= 1 && state_.FontSize <= kMaxFontSize) info.Size = state_.FontSize;
  info.Style = 0;
  if (state_.Bold) info.Style |= kFontBold;
  if (state_.Italic) info.Style |= kFontItalic;
  if (state_.Underline) info.Style |= kFontUnderline;
  if (state_.Strike) info.Style |= kFontStrikeOut;
  if (state_.Script & kScriptSuper) {
    info.Style |= kFontSuperscript;
  } else if (state_.Script & kScriptSub) {
    info.Style |= kFontSubscript;
  }
  if (state_.ColorIndex >= 0 && static_cast<std::size_t>(state_.ColorIndex) < colors_.size()) {
    info.Color = colors_[static_cast<std::size_t>(state_.ColorIndex)];
  }
  font_ = SharedFont(info);
  dirty_ &= static_cast<std::uint8_t>(~kDirtyCharacter);
}

void TRTFProcessor::ApplyParFormat() {
  if ((dirty_ & kDirtyParagraph) == 0) return;
  FlushBuffer();
  TParFormat format = DefaultParRecord();
  format.Justification = static_cast<std::uint8_t>(state_.Justification <= 3 ? state_.Justification + 1 : kJustifyLeft);
  format.LeftIndent = TwipsToUnits(state_.LeftIndent, resolution_);
  format.RightIndent = TwipsToUnits(state_.RightIndent, resolution_);
  format.FirstLineIndent = TwipsToUnits(state_.FirstIndent, resolution_);
  format.SpaceBefore = TwipsToUnits(state_.SpaceBefore, resolution_);
  format.SpaceAfter = TwipsToUnits(state_.SpaceAfter, resolution_);
  format.TabStep = TwipsToUnits(doc_.DefaultTab, resolution_);
  TParStyle* style = SharedParStyle(format);
  if (style != parStyle_) {
    parStyle_ = style;
    result_.Text->CurrentParagraph()->SetStyle(style);
  }
  dirty_ &= static_cast<std::uint8_t>(~kDirtyParagraph);
}

TFontStyle* TRTFProcessor::SharedFont(const TGrFontInfo& info) {
  const TFontStyle wanted(info, resolution_);
  for (const auto& style : result_.Styles) {
    if (auto* font = dynamic_cast<TFontStyle*>(style.get()); font && font->IsEqual(wanted)) return font;
  }
  return result_.Keep(std::make_unique<TFontStyle>(wanted));
}

TParStyle* TRTFProcessor::SharedParStyle(const TParFormat& format) {
  const TParStyle wanted(format);
  for (const auto& style : result_.Styles) {
    if (auto* par = dynamic_cast<TParStyle*>(style.get()); par && par->IsEqual(wanted)) return par;
  }
  return result_.Keep(std::make_unique<TParStyle>(wanted));
}

TStyledText RtfToFormatText(std::string_view rtf) {
  if (rtf.empty()) return {};
  TFixedMemStream stream(rtf);
  TRTFProcessor processor;
  return processor.Parse(stream, DefaultTextResolution, true, 0);
}

}  // namespace ventrolo
