// Numbers written in a numbering style, as value edits and numbered items show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

/// The stored style codes. The Greek styles write Latin letters that the "Symbol" font draws as Greek ones
/// (A = Alpha, B = Beta, G = Gamma, ... W = Omega).
enum class NumberingStyle : std::uint8_t {
  Decimal = 1,
  RomanUpper = 2,
  RomanLower = 3,
  LettersUpper = 4,
  LettersLower = 5,
  GreekUpper = 6,
  GreekLower = 7,
};

/// The number in the style: letters run A..Z, then AA, AB, ...; Greek letters likewise over the 24 of the
/// alphabet. Only decimal writes numbers below 1; any other style gives an empty text for them, as does a
/// code that is no style.
std::string NumberToStyledText(std::int32_t n, NumberingStyle style);

/// The inverse, blanks around the text ignored and letters in either case; False (n untouched) when the
/// text is not a number written in that style, such as "IIII" for Roman.
bool StyledTextToNumber(std::string_view text, NumberingStyle style, std::int32_t& n);

}  // namespace ventrolo
