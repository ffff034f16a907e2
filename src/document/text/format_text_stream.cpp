// The "AFT" form of formatted text (docs/formats.md, "Formatted text"): the tag, the paragraph count, the
// width and the wrap flag, then paragraph, line and block records, each opened by its kind word. Styles
// are named by their position in a table that the caller keeps (a text object stores its styles first).

#include <algorithm>

#include "base/stream.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/text/format_text.h"

namespace ventrolo {
namespace {

constexpr std::string_view kTag = "AFT";
constexpr std::int16_t kParagraphRecord = 1;
constexpr std::int16_t kLineRecord = 2;
constexpr std::int16_t kBlockRecord = 3;
// The smallest records, which bound the counts that a stream of a given size can hold.
constexpr std::int64_t kParagraphHeaderBytes = 2 + 4 + 2;
constexpr std::int64_t kLineHeaderBytes = 2 + 4 + 4 + 2;
constexpr std::int64_t kBlockHeaderBytes = 2 + 4 + 2;

std::int16_t IndexIn(const TTextStyleTable& styles, const TGraphStyle* style) {
  const auto at = std::find(styles.begin(), styles.end(), style);
  return at == styles.end() ? std::int16_t{-1} : static_cast<std::int16_t>(at - styles.begin());
}

/// Reads the things that make up the text and raises EFail at the first one that is not sound.
class TAftReader {
 public:
  TAftReader(TBaseStream& stream, const TTextStyleTable& styles) : stream_(stream), styles_(styles) {}

  void Expect(bool sound) const {
    if (!sound || !stream_.IsOK()) RaiseFailForClass("TFormatText");
  }
  std::uint32_t ReadCount(std::int64_t recordBytes) {
    const std::uint32_t count = stream_.ReadDWord();
    const std::int64_t left = stream_.Remaining();
    Expect(count > 0 && (left < 0 || static_cast<std::int64_t>(count) * recordBytes <= left));
    return count;
  }
  void ReadKind(std::int16_t kind) { Expect(stream_.ReadSmallInt() == kind); }
  template <typename S>
  S* ReadStyle() {
    const std::int16_t index = stream_.ReadSmallInt();
    Expect(index >= 0 && static_cast<std::size_t>(index) < styles_.size());
    auto* style = dynamic_cast<S*>(styles_[static_cast<std::size_t>(index)]);
    Expect(style != nullptr && style->Kind == S::kStyleKind);
    return style;
  }
  std::string ReadChars() {
    const std::uint32_t length = stream_.ReadDWord();
    const std::int64_t left = stream_.Remaining();
    Expect(left < 0 || static_cast<std::int64_t>(length) <= left);
    TFontStyle* font = ReadStyle<TFontStyle>();
    font_ = font;
    std::string chars = stream_.ReadBytes(length);
    Expect(true);
    return chars;
  }
  TFontStyle* LastFont() const { return font_; }

 private:
  TBaseStream& stream_;
  const TTextStyleTable& styles_;
  TFontStyle* font_ = nullptr;
};

}  // namespace

void TFormatText::Store(TBaseStream& stream, const TTextStyleTable& styles) const {
  stream.Write(kTag.data(), kTag.size());
  stream.WriteDWord(static_cast<std::uint32_t>(Count()));
  stream.WriteSmallInt(static_cast<std::int16_t>(Width));
  stream.WriteSmallInt(CharWrap ? 1 : 0);
  for (const auto& paragraph : *this) {
    stream.WriteSmallInt(kParagraphRecord);
    stream.WriteDWord(static_cast<std::uint32_t>(paragraph->Count()));
    stream.WriteSmallInt(IndexIn(styles, paragraph->Style));
    for (const auto& line : *paragraph) {
      stream.WriteSmallInt(kLineRecord);
      stream.WriteDWord(static_cast<std::uint32_t>(line->Count()));
      stream.WriteDWord(static_cast<std::uint32_t>(line->StretchCount));
      stream.WriteSmallInt(static_cast<std::int16_t>(line->ExtraPerSpace));
      for (const auto& block : *line) {
        stream.WriteSmallInt(kBlockRecord);
        stream.WriteDWord(static_cast<std::uint32_t>(block->GetLength()));
        stream.WriteSmallInt(IndexIn(styles, block->Font));
        stream.Write(block->View().data(), block->View().size());
      }
    }
  }
}

std::unique_ptr<TFormatText> TFormatText::Load(TBaseStream& stream, const TTextStyleTable& styles) {
  TAftReader reader(stream, styles);
  char tag[3] = {};
  stream.Read(tag, sizeof(tag));
  reader.Expect(std::string_view(tag, sizeof(tag)) == kTag);
  const std::uint32_t paragraphs = reader.ReadCount(kParagraphHeaderBytes);
  std::unique_ptr<TFormatText> text(new TFormatText());
  text->Width = stream.ReadSmallInt();
  text->CharWrap = stream.ReadSmallInt() != 0 ? 1 : 0;
  for (std::uint32_t p = 0; p < paragraphs; ++p) {
    reader.ReadKind(kParagraphRecord);
    const std::uint32_t lines = reader.ReadCount(kLineHeaderBytes);
    TParStyle* style = reader.ReadStyle<TParStyle>();
    TParagraph* paragraph = nullptr;
    for (std::uint32_t l = 0; l < lines; ++l) {
      reader.ReadKind(kLineRecord);
      const std::uint32_t blocks = reader.ReadCount(kBlockHeaderBytes);
      const auto stretch = static_cast<std::int32_t>(stream.ReadDWord());
      const std::int32_t extra = stream.ReadSmallInt();
      TFormatLine* line = nullptr;
      for (std::uint32_t b = 0; b < blocks; ++b) {
        reader.ReadKind(kBlockRecord);
        const std::string chars = reader.ReadChars();
        TFontStyle* font = reader.LastFont();
        if (!paragraph) {
          // The paragraph is made with its first block; the empty block of its first line gives way.
          if (text->IsEmpty()) text->Resolution = font->Resolution();
          text->TList::Last();
          text->Insert(std::make_unique<TParagraph>(text.get(), text->Width, font, style));
          paragraph = text->LastItem();
          line = paragraph->FirstItem();
          line->Clear();
        } else if (!line) {
          paragraph->Last();
          paragraph->Insert(std::make_unique<TFormatLine>());
          line = paragraph->LastItem();
        }
        line->StretchCount = stretch;
        line->ExtraPerSpace = extra;
        line->Last();
        line->Insert(std::make_unique<TFormatBlock>(line, font, chars));
      }
      paragraph->SetCursorIndex(paragraph->Count() - 1);
      line->SetCursorIndex(line->Count() - 1);
    }
  }
  text->SetCursorIndex(text->Count() - 1);
  text->ChangedLines = 0;
  text->UpdateLevel = kUpdateNothing;
  text->RangeMode = 1;
  return text;
}

}  // namespace ventrolo
