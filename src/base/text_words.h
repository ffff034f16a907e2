// Words, tokens and fields of a text.
//
// A delimiter set is given as the string of its characters (" ,;"). Words are separated by runs of
// delimiters; fields (`NextTokenEx`) by single ones, so that empty fields count. Positions are 0-based.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// Blank, tab, carriage return and line feed: the delimiters of `NextWord`.
inline constexpr std::string_view kWordDelimiters = " \t\r\n";

/// The number of words.
std::size_t WordCount(std::string_view text, std::string_view delimiters);

/// The n-th word, counted from 1; empty when there is none.
std::string ExtractWord(std::size_t n, std::string_view text, std::string_view delimiters);

/// The last word; empty when there is none.
std::string LastWord(std::string_view text, std::string_view delimiters);

/// The rest of the text after the n-th word (counted from 1), with one delimiter after it skipped when
/// `skipDelimiter` is set; empty when nothing follows or there is no such word.
std::string WordPosition(std::size_t n, std::string_view text, std::string_view delimiters, bool skipDelimiter);

/// Skips delimiters from the position, answers the token that follows and moves the position past it.
std::string ScanToken(std::string_view text, std::size_t& position, std::string_view delimiters);

/// `ScanToken`; True when the token is not empty, so a loop ends at the last token.
bool NextToken(std::string_view text, std::size_t& position, std::string_view delimiters, std::string& token);

/// `NextToken` with `kWordDelimiters`.
bool NextWord(std::string_view text, std::size_t& position, std::string& word);

/// The field from the position up to the next delimiter, possibly empty; the position moves past that
/// delimiter. Every delimiter ends a field, so "a,,b," gives "a", "", "b" and "". False once the text is
/// used up, and at once for an empty text.
bool NextTokenEx(std::string_view text, std::size_t& position, std::string_view delimiters, std::string& token);
/// Every such field of the text; an empty text is one empty field.
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters);

/// The field from the position up to the next delimiter (possibly empty) into token; the position moves to
/// that delimiter and, unless the text is used up there, past it. Answers whether the text is used up, so
/// a caller reads fields until the answer is true: "a;" gives "a" (false), then "" (true).
bool ExtractToken(std::size_t& position, std::string_view text, std::string_view delimiters, std::string& token);

/// The parts of a text separated by blanks; a part in double quotes keeps its blanks, and two double quotes
/// inside quotes stand for one. Empty parts are dropped. Command lines are split the same way.
std::vector<std::string> SplitQuotedText(std::string_view text);

}  // namespace ventrolo
