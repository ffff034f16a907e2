// Text helpers. Document and file text is 8-bit Windows-1252 in std::string; a character is one byte.
//
// Positions are 0-based and std::string_view::npos stands for "not found". A "blank" is any character up to
// the space (controls included), as trimming expects. Case mapping follows Windows-1252 (so "é" and "É" pair
// up), except where a routine says it folds A..Z only.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ventrolo {

/// Whether a comparison or search tells upper from lower case.
enum class Case : bool { Sensitive = false, Ignore = true };

// ---- Characters ------------------------------------------------------------------------------------------------

inline bool IsBlankChar(char c) { return static_cast<unsigned char>(c) <= ' '; }
inline bool IsDecDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
inline bool IsLetter(char c) { return IsUpperLetter(c) || IsLowerLetter(c); }
inline bool IsAlphaNum(char c) { return IsLetter(c) || IsDecDigit(c); }

/// Lower and upper case of A..Z and a..z only; any other character is returned as it is.
inline char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

/// Lower and upper case in Windows-1252: A..Z, the accented letters, and the pairs Š/š, Œ/œ, Ž/ž, Ÿ/ÿ.
/// "ß" and "µ" have no partner in the code page and stay as they are, as do "×" and "÷".
char LowerChar1252(char c);
char UpperChar1252(char c);

// ---- Trimming, padding, case ---------------------------------------------------------------------------------

/// The text without leading and trailing blanks, as a view into it.
std::string_view TrimView(std::string_view text);

std::string TrimStr(std::string_view text);
std::string TrimLeading(std::string_view text);
std::string TrimTrailing(std::string_view text);

/// The text without leading and trailing characters of the set (`TrimLeftSet`: leading ones only).
std::string TrimSet(std::string_view text, std::string_view set);
std::string TrimLeftSet(std::string_view text, std::string_view set);

/// True for an empty text and for one of blanks only.
bool IsBlankStr(std::string_view text);

/// Blanks appended up to the width; a longer text is unchanged.
std::string PadRight(std::string_view text, std::size_t width);

/// The character put in front up to the width; a longer text is unchanged.
std::string PadLeftChar(std::string_view text, char fill, std::size_t width);

inline std::string DupChar(char c, std::size_t count) { return std::string(count, c); }

/// Upper- and lower-case copies in Windows-1252.
std::string UpStr(std::string_view text);
std::string LowStr(std::string_view text);
/// An upper-case copy of A..Z only; every other character stays as it is.
std::string UpperAscii(std::string_view text);

/// The text itself, or the default when the text is empty.
inline std::string DefaultStr(std::string_view text, std::string_view fallback) {
  return std::string(text.empty() ? fallback : text);
}

/// The characters from `first` to `last`, both included, clamped to the text.
std::string CopyRange(std::string_view text, std::size_t first, std::size_t last);

// ---- Searching and replacing ---------------------------------------------------------------------------------

/// Position of the last occurrence, npos when absent (also for an empty pattern).
std::size_t LastPos(std::string_view pattern, std::string_view text);

/// Position of the first occurrence without regard to case, npos when absent.
std::size_t PosText(std::string_view pattern, std::string_view text);

/// Every occurrence replaced, left to right. When the replacement itself holds the pattern only the first
/// occurrence is replaced, as the callers expect of a rename.
std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement);

/// A search text and what replaces it.
using StringPair = std::pair<std::string_view, std::string_view>;

/// Replaces left to right: at each step the earliest occurrence of any search text wins (at one place, the
/// pair that comes first); the scan goes on after the replacement, which is never searched again.
std::string ReplaceStrPairs(std::string_view text, std::span<const StringPair> pairs);

/// The text without its blanks (spaces and tabs).
std::string RemoveBlanks(std::string_view text);

/// The text without the characters of the set.
std::string RemoveChars(std::string_view text, std::string_view set);

/// The text without every character that is not a digit, "+" or "-".
std::string KeepNumberChars(std::string_view text);

// ---- Comparing ---------------------------------------------------------------------------------------------

/// -1, 0 or +1 by byte values.
int CompareStrs(std::string_view a, std::string_view b);

/// 0 (less), 1 (equal) or 2 (greater); `CompareText3` without regard to case.
int CompareStr3(std::string_view a, std::string_view b);
int CompareText3(std::string_view a, std::string_view b);

/// True when the texts are equal without regard to case (Windows-1252).
bool SameText(std::string_view a, std::string_view b);

/// The index of the text in the table, -1 when absent.
int IndexOfStrInArray(std::string_view text, std::span<const std::string_view> table, Case mode = Case::Sensitive);

// ---- Captions and templates ----------------------------------------------------------------------------------

/// The parts of a caption around its accelerator: the first "&" that is not doubled, the character after it
/// and the rest. "&&" in the parts becomes "&". False (the parts untouched) when there is no accelerator.
bool SplitAccel(std::string_view caption, std::string& before, char& accel, std::string& after);

/// The template with every "%1", "%2", ... replaced by the matching argument. A number without its argument
/// and a "%" before anything but a digit stay as they are.
std::string FormatVarArgs(std::string_view pattern, std::span<const std::string> args);

/// Shortens a path for display to at most `maxLength` characters by putting "..." in place of the middle of
/// its folder part; the file name stays whole, so a path whose name alone is too long stays longer.
void ShortenPathVar(std::string& path, std::size_t maxLength);

}  // namespace ventrolo
