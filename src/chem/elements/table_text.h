// The readable form of the chemistry's data tables: one record a line, fields separated by tabs, "#"
// starting a comment line and "-" standing for an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// Calls visit for every record line with its fields and its 1-based line number; raises EFail for a
/// line that does not hold exactly `columns` fields.
void ForEachTableLine(std::string_view text, std::size_t columns,
                      const std::function<void(const std::vector<std::string_view>&, std::size_t)>& visit);

/// The field's text; "-" gives the empty text.
std::string_view TableText(std::string_view field);
/// A whole number; raises EFail naming the line when the field is none.
std::int32_t ParseTableInt(std::string_view field, std::size_t line);
/// A decimal number with "." as the point; 0 when the text is none.
double TableNumberOrZero(std::string_view text);
std::string TableLineError(std::size_t line, std::string_view expected);

}  // namespace ventrolo
