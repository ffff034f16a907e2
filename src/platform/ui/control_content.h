// What list boxes, combo boxes, edits, memos, buttons and scroll bar controls hold, read and changed on the
// widgets behind their windows. The control objects (controls.h, check_controls.h) offer the same as
// members; these calls serve a window that was made without an object, such as an item of a dialog
// template. Texts are code page 1252. A call on a window of another kind, or on none, changes nothing and
// answers a failure: kListError, no text, an empty selection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window_handle.h"

namespace ventrolo::ui {

/// Answered by the item calls that fail.
inline constexpr int kListError = -1;

// The items of a list box or of a combo box's list.

/// The index the item got (a sorted list box sorts it in).
int AddItem(WindowHandle window, std::string_view text);
/// At `index`, or at the end for -1; kListError beyond the count.
int InsertItem(WindowHandle window, int index, std::string_view text);
/// Answers the count left.
int DeleteItem(WindowHandle window, int index);
void ClearItems(WindowHandle window);
int ItemCount(WindowHandle window);
std::optional<std::string> ItemText(WindowHandle window, int index);
/// The current item; kListError for none (a list box whose current item is not selected has none).
int CurrentItem(WindowHandle window);
/// Makes the item current and selects it alone; an index out of range clears it and answers kListError.
int SetCurrentItem(WindowHandle window, int index);
/// `index` -1 selects or deselects all.
void SetItemSelected(WindowHandle window, int index, bool selected);
/// The selected items in ascending order.
std::vector<int> SelectedItems(WindowHandle window);
/// Of a combo box: makes current the first item after `after` (-1: all) that begins with the prefix,
/// ignoring case, searching round to the start; kListError when none does.
int SelectItemByPrefix(WindowHandle window, std::string_view prefix, int after);

// The text of an edit, a memo or a combo box's edit.

/// A selection in a text: the caret twice when nothing is selected.
struct TextSelection {
  int start = 0;
  int end = 0;
};

/// Whole, however long the text.
TextSelection SelectionOf(WindowHandle window);
/// From `start` to `end` (-1: the end of the text); a start beyond the end selects backwards.
void SetSelection(WindowHandle window, int start, int end);
/// The most characters a one-line edit takes; 0 lifts the limit.
void LimitText(WindowHandle window, int limit);
/// The first character of the line (-1: the caret's); kListError beyond the last line.
int LineIndex(WindowHandle window, int line);
/// The length of the line that holds the character.
int LineLength(WindowHandle window, int charIndex);

// Buttons.

enum class CheckState : std::uint8_t { Unchecked = 0, Checked = 1, Grayed = 2 };

/// Of a check box or a radio button; as its object holds it when it has one.
CheckState CheckStateOf(WindowHandle window);
/// Through the button's object when it has one, so that the object's rules (a radio button's group) apply.
void SetCheckState(WindowHandle window, CheckState state);
/// Clicks the button as the user does: its holder hears of it.
void ClickButton(WindowHandle window);

// Scroll bar controls.

struct ScrollInfo {
  int min = 0;
  int max = 0;
  int page = 0;
  int position = 0;
  /// Where the thumb is while it is dragged.
  int trackPosition = 0;
};

ScrollInfo ScrollInfoOf(WindowHandle window);
/// A max below min is taken as min.
void SetScrollBarRange(WindowHandle window, int min, int max);
/// Answers the former position.
int SetScrollBarPosition(WindowHandle window, int position);

namespace detail {
/// The check state as the widget shows it, and setting it there without a notice.
CheckState WidgetCheckState(WindowHandle window);
void SetWidgetCheckState(WindowHandle window, CheckState state);
}  // namespace detail

}  // namespace ventrolo::ui
