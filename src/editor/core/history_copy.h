// The copies of page objects that the editor's history keeps to bring a page back. A part of a table is
// copied with its own rows only: its other parts are objects of the page as well and are kept on their own,
// where the ordinary copy of a part (the one the clipboard wants) gathers the rows of every part into it.
// A structure's repeating units keep their numbers: a kept copy remembers them, and a copy brought back
// takes them again.
#pragma once

#include <memory>

namespace ventrolo {

class TGraphObject;
class TPicture;

/// Which way a history copy goes.
enum class THistoryCopy : unsigned char {
  /// From the page into the history's own picture.
  Keep,
  /// From the history's picture back onto the page.
  Restore,
};

/// A copy of the object for the picture, as the history keeps it.
std::unique_ptr<TGraphObject> CopyForHistory(const TGraphObject& object, TPicture& picture, THistoryCopy way);

}  // namespace ventrolo
