// Walkers over formatted text: the characters of one line across its blocks, of one paragraph across its
// lines, and of a whole text across blocks, lines and paragraphs. An iterator is a snapshot of positions:
// moving it changes no cursor until Sync writes its position back. The editing code builds a fresh one
// after every change; Sync refuses when the paragraph count changed since the iterator was made.
//
// Character moves answer the character reached, 0 at a block end, at the text's ends or when no move is
// possible.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "document/text/format_text.h"
#include "document/text/text_lists.h"

namespace ventrolo {

/// The characters of one line.
class TCLineIterator : public TBaseObject {
 public:
  /// Raises EFail unless the line holds a block. Starts at the line's current block (the last one when the
  /// line's cursor is at its end) and that block's cursor.
  explicit TCLineIterator(TFormatLine* line);

  char First();
  char Next();
  /// To the end of the last block; answers 0.
  char Last();
  char Prev();
  /// The character at the position; at a block end with a further block, moves to its first character.
  char Current();
  /// Writes the position into the cursors of the line and the block.
  void Sync();

  TFormatLine* Line() const { return line_; }
  TFormatBlock* CurrentBlock() const { return line_->At(block_); }
  std::int32_t BlockIndex() const { return block_; }
  std::int32_t CharIndex() const { return char_; }

 private:
  TFormatLine* line_;
  std::int32_t block_ = 0;
  std::int32_t char_ = 0;
};

/// The characters of one paragraph.
class TCParIterator : public TBaseObject {
 public:
  /// Raises EFail unless the paragraph's cursor stands on a line that holds a block.
  explicit TCParIterator(TParagraph* paragraph);

  char Next();
  /// To the end of the last line; answers 0.
  char Last();
  char Prev();
  char Current();
  /// Writes the line position into the paragraph and then syncs the line.
  void Sync();

  TFormatLine* CurrentLine() const { return paragraph_->At(line_); }

 private:
  void EnterLine(std::int32_t index, bool atEnd);

  TParagraph* paragraph_;
  std::int32_t line_ = 0;
  std::unique_ptr<TCLineIterator> chars_;
};

/// The general walker: a position of paragraph, line, block and character.
class TTextIterator : public TBaseObject {
 public:
  /// Starts at the text's cursors.
  explicit TTextIterator(TFormatText* text);

  /// Takes the positions from the cursors of the text, the paragraph, the line and the block again.
  void Reset();
  void Resync() { Reset(); }
  /// How far down `Refresh` starts over: from the first line of the current paragraph, the first block
  /// of the current line, or the first character of the current block.
  enum class RefreshLevel : std::uint8_t { Block = 1, Line = 2, Paragraph = 3 };
  /// Goes to the start of the given level and every level below it. False when a level is missing on
  /// the way.
  bool Refresh(RefreshLevel level);

  char FirstChar();
  char NextChar();
  char LastChar();
  char PrevChar();
  char CurrentChar() const;
  /// Characters before the position in its block.
  std::int32_t CharIndex() const { return char_; }

  TFormatBlock* FirstBlock();
  /// Null after the last block, staying on it.
  TFormatBlock* NextBlock();
  TFormatBlock* PrevBlock();
  TFormatBlock* LastBlock();
  TFormatBlock* CurrentBlock() const;

  TFormatLine* FirstLine();
  TFormatLine* NextLine();
  TFormatLine* PrevLine();
  TFormatLine* LastLine();
  TFormatLine* CurrentLine() const;

  TParagraph* FirstParagraph();
  TParagraph* NextParagraph();
  TParagraph* PrevParagraph();
  TParagraph* LastParagraph();
  TParagraph* CurrentParagraph() const;

  /// Moves to the character index of the block in the line in the paragraph; nothing when one is null or
  /// they do not belong to the text and to each other.
  void SetPosition(TParagraph* paragraph, TFormatLine* line, TFormatBlock* block, std::int32_t index);
  /// Writes the position into the cursors; false, nothing written, when the paragraph count changed.
  bool Sync();

  void ForEach(const std::function<void(TParagraph&)>& routine) const;
  void ForEachBlock(const std::function<void(TFormatBlock&)>& routine) const;
  TFormatBlock* FindBlock(const std::function<bool(TFormatBlock&)>& test) const;

  TFormatText* Text() const { return text_; }
  std::int32_t ParagraphIndex() const { return paragraph_; }
  std::int32_t LineIndex() const { return line_; }
  std::int32_t BlockIndex() const { return block_; }

 private:
  enum class IndexStep : std::uint8_t { First, Next, Prev, Last };
  /// Steps the index of a block, line or paragraph among the `count` items of its container and starts
  /// the levels below over; false, the index kept, when the step leaves the container.
  bool StepIndex(std::int32_t& index, std::int32_t count, IndexStep step, RefreshLevel level);
  TFormatBlock* StepBlock(IndexStep step);
  TFormatLine* StepLine(IndexStep step);
  TParagraph* StepParagraph(IndexStep step);

  TFormatText* text_;
  std::int32_t paragraphCount_ = 0;
  std::int32_t paragraph_ = 0;
  std::int32_t line_ = 0;
  std::int32_t block_ = 0;
  std::int32_t char_ = 0;
};

/// The characters of a whole text, across blocks, lines and paragraphs; empty blocks are skipped.
class TCTextIterator : public TBaseObject {
 public:
  /// Raises EFail unless the text holds a paragraph; normalises onto a character.
  explicit TCTextIterator(TFormatText* text);

  /// From the text cursors; at a block end, on to the first character of what follows.
  void Normalize();
  char Next();
  char Prev();
  char First();
  char Current() const { return iterator_.CurrentChar(); }
  TFontStyle* CurrentFont() const;
  bool Sync();
  const TTextIterator& Position() const { return iterator_; }

 private:
  bool StepToNextBlockStart();

  TFormatText* text_;
  std::int32_t paragraphCount_;
  TTextIterator iterator_;
};

/// Steps through the lines of a text backwards.
class TLTextIterator : public TBaseObject {
 public:
  /// Raises EFail unless the text holds a paragraph.
  explicit TLTextIterator(TFormatText* text);
  /// The previous line of the paragraph, else the last line of the previous paragraph; null at the first.
  TFormatLine* PrevLine();
  TParagraph* CurrentParagraph() const { return iterator_.CurrentParagraph(); }
  TFormatLine* CurrentLine() const { return iterator_.CurrentLine(); }

 private:
  TTextIterator iterator_;
};

}  // namespace ventrolo
