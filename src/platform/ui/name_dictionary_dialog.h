// The name dictionary's window: the names the dictionary holds for a structure, and a field to add one.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

/// Runs the window for the structure's key and answers the names the user added, in order. A name that is
/// blank or listed already is not added. While dialogs are not allowed it shows nothing and answers none.
std::vector<std::string> RunNameDictionaryDialog(QWidget* owner, const std::string& key,
                                                 std::vector<std::string> names);

}  // namespace ventrolo::ui
