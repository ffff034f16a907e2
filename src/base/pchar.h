// Zero-terminated texts, for the fixed buffers of records and of outside libraries. Every routine takes
// nullptr for a text and treats it as the empty one; an owned copy is a `PChar`, freed with it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ventrolo {

using PChar = std::unique_ptr<char[]>;

/// A string reference: nullptr stands for the empty text.
using PStr = std::unique_ptr<std::string>;

/// A new zero-terminated copy of at most `maxLength` characters (-1: all); nullptr for an empty result.
PChar StrNewMax(std::string_view text, std::ptrdiff_t maxLength = -1);
inline void DisposePChar(PChar& text) { text.reset(); }

/// A reference holding a copy; nullptr for an empty text.
PStr NewPStr(std::string_view text);
inline void DisposePStr(PStr& text) { text.reset(); }

std::size_t StrLenNil(const char* text);
/// The text as a view; empty for nullptr.
std::string_view PCharView(const char* text);

/// Copies the source and its terminator; nothing for a nullptr target. Answers the target.
char* StrCopyNil(char* target, const char* source);
/// Copies at most `maxLength` characters and a terminator (the target holds maxLength + 1).
char* StrLCopyNil(char* target, const char* source, std::size_t maxLength);
/// Copies at most size - 1 characters and a terminator into a buffer of `size`.
char* StrPLCopyNil(char* target, std::string_view source, std::size_t size);
/// As `StrCopyNil`, answering the target's terminator.
char* StrECopyNil(char* target, const char* source);
/// Appends the source to the target's text.
char* StrCatNil(char* target, const char* source);
/// Copies the source padded with blanks (or cut) to exactly `length` characters and a terminator.
char* StrPadCopy(char* target, const char* source, std::size_t length);
/// Copies the source without its leading and trailing blanks.
char* StrTrimCopy(char* target, const char* source);
/// Upper-cases the text in place (Windows-1252).
char* StrUpperNil(char* text);

/// Orderings by byte value: negative, 0 or positive; nullptr before any text, two nullptr equal.
int StrCompNil(const char* a, const char* b);
/// Without regard to case, folding "a".."z" only.
int StrICompNil(const char* a, const char* b);
/// The first `count` characters only.
int StrLCompNil(const char* a, const char* b, std::size_t count);
int StrLICompNil(const char* a, const char* b, std::size_t count);

/// The first occurrence of the character; nullptr for none and for a nullptr text.
const char* StrScanNil(const char* text, char c);

/// True for nullptr and for a text of characters up to the blank only.
bool IsBlankPChar(const char* text);

/// Copies the text and its terminator into a buffer of `size` characters and answers the buffer; nothing
/// for a nullptr buffer. Raises `EPCharError` "String is too long to fit to buffer in PCharPCopy" when the
/// text has `size` characters or more.
char* PCharPCopy(char* buffer, std::string_view text, std::size_t size);

}  // namespace ventrolo
