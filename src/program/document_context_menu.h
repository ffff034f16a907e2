// The context menu of a document window: a right click, Shift+F10 or the context-menu key over the page
// offers the commands that apply there. Over an atom they are the tools that change an atom, over a bond
// those that change a bond; a tool chosen there becomes the current tool and acts on that atom or bond at
// once, as a click with it would. Elsewhere the menu holds the editing and view commands, and those of the
// selection when there is one; over the plot of a 1D spectrum, the commands that annotate that spectrum. Each entry is
// the document menu's own, with its caption, shortcut and state.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "editor_window/edit_table.h"

namespace ventrolo {

class TDocumentWindow;
class TGraphSpectrum;

/// What lies under the point that the menu is for.
enum class TContextTarget : std::uint8_t { Page, Selection, Atom, Bond, Spectrum };

/// The commands of the menu for the target, in order; 0 stands for a separator.
std::vector<std::uint16_t> ContextCommands(TContextTarget target);

/// Whether the command is a tool that acts on the atom or bond that the menu was opened for.
bool ActsAtThePoint(std::uint16_t command);

class TDocumentContextMenu : public IEditorContextMenu {
 public:
  explicit TDocumentContextMenu(TDocumentWindow& window) : window_(window) {}

  void ShowContextMenu(const TPoint& page, const TPoint& screen) override;
  /// What the menu at the page point would be for.
  TContextTarget TargetAt(const TPoint& page) const;
  /// The spectrum whose plot holds the page point, topmost first; null when there is none.
  TGraphSpectrum* SpectrumAt(const TPoint& page) const;
  /// After the command chosen in the menu has run: a tool that acts at the point does so, as a click there.
  void ApplyAt(std::uint16_t command, const TPoint& page);

 private:
  TDocumentWindow& window_;
};

}  // namespace ventrolo
