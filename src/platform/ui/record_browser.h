// A window that shows the records of a database one to a page: the record's picture, its fields as a
// two-column table, and buttons to go to the first, previous, next and last record or to a number typed in.
// The caller supplies the pages and the actions under the buttons at the bottom (search, replace, show all);
// an action that changes the records shown tells the window to start again at the first of them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/raster_image.h"

class QWidget;

namespace ventrolo::ui {

struct RecordPage {
  /// "Record 12 of 10000", say.
  std::string heading;
  std::vector<std::pair<std::string, std::string>> fields;
  TRasterImage picture{0, 0};
};

struct RecordAction {
  std::string label;
  /// True when the records shown changed.
  std::function<bool()> run;
};

struct RecordBrowser {
  std::string title;
  /// The number of records shown now, and the page of one of them (from 0).
  std::function<int()> count;
  std::function<RecordPage(int index)> page;
  std::vector<RecordAction> actions;
  /// Told what the line below the table says when there is nothing to show.
  std::string emptyText = "No record is shown.";
};

/// Shows the records modally over the owner until the user closes the window. While dialogs are not allowed
/// it shows nothing.
void RunRecordBrowser(QWidget* owner, const RecordBrowser& browser);

}  // namespace ventrolo::ui
