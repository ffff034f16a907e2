// Reads Rich Text Format into formatted text, or into plain text. The reader knows a fixed subset through
// its keyword table: characters (paragraph ends, tabs, quotes, escaped braces), destinations (the font and
// colour tables, and groups whose text is skipped), properties (bold, italic, underline, strike, face,
// size, colour, scripts, indents, spacing, justification, tab step, page width and margins) and specials
// (binary data, hexadecimal escapes, "\*"). Every other control word is ignored with its parameter; no code
// page is applied, so text bytes and escaped bytes go into the result unchanged.
//
// Each reading starts from the default state, so a reading that failed leaves nothing behind for the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/styles/par_format.h"
#include "document/text/format_text.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TBaseStream;
class TFontStyle;
class TParStyle;

/// Why a reading failed.
enum class TRtfError : std::uint8_t {
  None = 0,
  /// A "}" without an open group.
  StackUnderflow = 1,
  /// Groups still open at the end, in strict mode.
  UnclosedGroup = 2,
  InvalidHex = 3,
  BadTableEntry = 4,
  InvalidInputState = 5,
  /// The input ended inside a control word.
  EndInControlWord = 6,
};

/// Twips (1/1440 inch) and layout units at a resolution, rounded and kept within 32 bits.
std::int32_t TwipsToUnits(std::int64_t twips, std::int32_t resolution);
std::int32_t UnitsToTwips(std::int64_t units, std::int32_t resolution);

class TRTFProcessor {
 public:
  /// At most limit characters are taken (paragraph ends included); no limit when limit is not positive.
  explicit TRTFProcessor(std::int32_t limit = 0);
  TRTFProcessor(const TRTFProcessor&) = delete;
  TRTFProcessor& operator=(const TRTFProcessor&) = delete;

  /// The text at the resolution with the styles it uses; empty when the input fails. Width > 0 is the
  /// layout width in units (a narrower page width of the input wins), 0 takes the page of the input, and a
  /// negative width is used as it stands.
  TStyledText Parse(TBaseStream& stream, std::int32_t resolution, bool strict, std::int32_t width);
  /// The characters with CR LF at every paragraph end but the last; false, and empty, when the input fails.
  bool ParsePlain(TBaseStream& stream, bool strict, std::string& text);

  TRtfError Error() const { return error_; }

 private:
  enum class TDestination : std::uint8_t { Text = 0, Skip = 1, FontTable = 2, ColorTable = 3 };
  enum class TInput : std::uint8_t { Normal = 0, Binary = 1, Hex = 2 };

  struct TState {
    // Character properties, reset by "plain".
    std::uint8_t Bold = 0;
    std::uint8_t Underline = 0;
    std::uint8_t Italic = 0;
    std::uint8_t Strike = 0;
    std::int32_t FontSize = 24;
    std::int32_t FontNumber = -1;
    std::int32_t ColorIndex = -1;
    /// The low byte set is superscript, the second byte subscript.
    std::int32_t Script = 0;
    // Paragraph properties in twips, reset by "pard".
    std::int32_t LeftIndent = 0;
    std::int32_t RightIndent = 0;
    std::int32_t FirstIndent = 0;
    /// 0 left, 1 right, 2 centre, 3 justified.
    std::uint8_t Justification = 0;
    std::int32_t SpaceBefore = 0;
    std::int32_t SpaceAfter = 0;
    // Section properties, reset by "sectd": read and kept, never used.
    std::int32_t Columns = 1;
    std::uint8_t SectionBreak = 0;
    std::int32_t PageNumberX = 10;
    std::int32_t PageNumberY = 10;
    std::uint8_t PageNumberFormat = 0;

    TDestination Destination = TDestination::Text;
    TInput Input = TInput::Normal;

    void ResetCharacter();
    void ResetParagraph();
    void ResetSection();
  };

  struct TDocProps {
    std::int32_t PaperWidth = 12240;
    std::int32_t PaperHeight = 15480;
    std::int32_t MarginLeft = 1800;
    std::int32_t MarginTop = 1440;
    std::int32_t MarginRight = 1800;
    std::int32_t MarginBottom = 1440;
    std::int32_t PageStart = 1;
    std::uint8_t FacingPages = 0;
    std::uint8_t Landscape = 0;
    std::int32_t DefaultTab = 720;
    std::int32_t DefaultFont = -1;
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
  };

  struct TFontEntry {
    std::int32_t Number;
    std::string Name;
  };

  void Reset();
  bool Run();
  bool GetChar(char& c);
  bool Fail(TRtfError error);
  bool ParseKeyword();
  bool TranslateKeyword(std::string_view keyword, std::int32_t parameter, bool hasParameter);
  bool PushState();
  bool PopState();
  void ChangeDestination(TDestination destination);
  void AddFont();
  bool ApplyProperty(int property, std::int32_t value);
  bool ParseSpecial(int special);
  void ParseChar(char c);
  void PrintChar(char c);
  void FlushBuffer();
  void ApplyCharFormat();
  void ApplyParFormat();
  TFontStyle* SharedFont(const TGrFontInfo& info);
  TParStyle* SharedParStyle(const TParFormat& format);

  TBaseStream* stream_ = nullptr;
  std::int32_t resolution_ = 300;
  bool strict_ = false;
  bool hasPushback_ = false;
  /// Once the input has ended it stays ended.
  bool ended_ = false;
  char pushback_ = 0;
  std::int32_t groupDepth_ = 0;
  std::vector<TState> stack_;
  TState state_;
  TDocProps doc_;
  std::int32_t param_ = 0;
  std::int32_t binRemaining_ = 0;
  bool skipDestIfUnknown_ = false;
  std::uint8_t hexValue_ = 0;
  int hexDigits_ = 0;
  std::string fontName_;
  std::vector<TFontEntry> fontTable_;
  std::vector<TColor> colors_;
  std::string run_;
  std::int32_t charLimit_;
  std::int32_t charCount_ = 0;
  bool limitReached_ = false;
  TStyledText result_;
  TFontStyle* font_ = nullptr;
  TParStyle* parStyle_ = nullptr;
  std::string plainText_;
  bool textOnly_ = false;
  std::uint8_t dirty_ = 0;
  TRtfError error_ = TRtfError::None;
};

/// Empty for an empty string; else read strictly at the default text resolution with the input's page width.
TStyledText RtfToFormatText(std::string_view rtf);

}  // namespace ventrolo
