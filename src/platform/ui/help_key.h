// The help key inside a menu or a modal dialog. Neither passes its keys to the program's key filter, so
// the window layer reports F1 there to the window that owns the menu or the dialog: once as the key goes
// down and once as it comes up, each time as a help key event naming where it happened. The owner
// decides on the second one what help to show, with the menu or the dialog still open.
#pragma once

#include "platform/ui/window.h"

class QObject;
class QKeyEvent;
class QWidget;

namespace ventrolo::ui {

namespace detail {

/// Whether F1 is held, as the menus and modal dialogs saw it.
bool HelpKeyDown();
/// Reports F1 in a menu whose commands go to `owner`; answers whether the event was the help key.
bool ReportMenuHelpKey(WindowHandle owner, const QKeyEvent& event);
/// Reports F1 in a window of the modal dialog that is up, if the widget lies in it; answers whether it did.
bool ReportDialogHelpKey(const QWidget* widget, const QKeyEvent& event);
/// Makes the menu report the help key to `owner`.
void WatchMenuHelpKey(QWidget* menu, WindowHandle owner);

}  // namespace detail
}  // namespace ventrolo::ui
