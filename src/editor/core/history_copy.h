// The copies of page objects that the editor's history keeps to bring a page back. A part of a table is
// copied with its own rows only: its other parts are objects of the page as well and are kept on their own,
// where the ordinary copy of a part (the one the clipboard wants) gathers the rows of every part into it.
// A structure is copied without its repeating units: one may span molecules that the history keeps apart,
// so the history keeps the page's units on their own (TMonomerSnapshot) and gives them back whole.
#pragma once

#include <memory>

namespace ventrolo {

class TGraphObject;
class TPicture;

/// A copy of the object for the picture, as the history keeps it, from the page or back onto it.
std::unique_ptr<TGraphObject> CopyForHistory(const TGraphObject& object, TPicture& picture);

}  // namespace ventrolo
