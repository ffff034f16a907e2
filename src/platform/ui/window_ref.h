// How the widgets of this layer cross into the code below it, which names a window only by an opaque
// reference (base/prompt.h), and how such a reference turns back into the widget.
#pragma once

#include "base/prompt.h"

class QWidget;

namespace ventrolo::ui {

/// A reference to the widget; empty for null. It does not keep the widget alive.
WindowRef RefOfWidget(QWidget* widget);
/// The widget named; null for an empty reference, one made elsewhere, or a widget destroyed since.
QWidget* WidgetOfRef(const WindowRef& window);

}  // namespace ventrolo::ui
