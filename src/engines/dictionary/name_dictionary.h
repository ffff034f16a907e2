// The name dictionary of the program: names that the user gave structures, keyed by the structure's
// InChIKey, kept in the user's data folder as lines of a key, a tab and a name. It answers under the name
// dictionary library's file name through the module table, built in, as it reads the program's own
// molecule form; its window lets the user see the names of a structure and add one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// The names that the data holds for the key, in the order they were added.
std::vector<std::string> DictionaryNames(std::string_view data, std::string_view key);
/// The data with the name added for the key; unchanged for an empty name or one the key already has.
std::string AddDictionaryName(std::string_view data, std::string_view key, std::string_view name);

/// Registers the dictionary in the module table; start-up calls it once.
void RegisterDictionaryEngine();

}  // namespace ventrolo
