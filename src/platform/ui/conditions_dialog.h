// The dialog in which the user puts together the conditions of a database search, or of a replace: a row
// for each condition (junction, field, operator, value), a switch for case, and below them the query text
// that the rows make, which the user may also edit directly. The caller turns rows and text into its
// request, says what the rows read as, and refuses a request that cannot be run with a sentence that the
// dialog shows while it stays open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct ConditionRow {
  std::string junction;
  std::string field;
  std::string op;
  std::string value;
};

struct Conditions {
  std::vector<ConditionRow> rows;
  bool caseSensitive = false;
  /// The query text; when the user edited it, it stands for the rows.
  std::string queryText;
  bool queryEdited = false;
  // Only for a replace.
  std::string replaceValue;
  bool wholeWordsOnly = false;
  bool promptOnReplace = false;
  bool existingOnly = false;
};

struct ConditionsDialog {
  std::string title;
  bool replace = false;
  std::vector<std::string> junctions;
  std::vector<std::string> fieldNames;
  std::vector<std::string> operators;
  /// The query text of the rows.
  std::function<std::string(const Conditions&)> textOf;
  /// Nothing when the conditions can be run, else why not.
  std::function<std::optional<std::string>(const Conditions&)> check;
};

/// Runs the dialog modally over the owner, starting from the conditions given; true and the conditions
/// when the user confirmed. While dialogs are not allowed it shows nothing and answers false.
bool RunConditionsDialog(QWidget* owner, const ConditionsDialog& dialog, Conditions& conditions);

}  // namespace ventrolo::ui
