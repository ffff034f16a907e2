// Filling a combo box with the names of named-record lists, as the style boxes offer the named styles of
// the basic and the user's file.
#pragma once

#include <cstdint>

class QComboBox;

namespace ventrolo {

class TNamedRecordsDB;

enum class ComboText : std::uint8_t { Clear, Keep };

/// The box's list becomes the trimmed names of the first list, then those of the second; either may be
/// null. With ComboText::Keep the text that stood in an editable box (its first 49 characters) is put back
/// and selected.
void FillNameCombo(const TNamedRecordsDB* first, const TNamedRecordsDB* second, QComboBox& combo, ComboText text);

}  // namespace ventrolo
