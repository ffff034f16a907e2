// Files dropped on a window from a file manager: the window says it takes them, and hears their paths.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/ui/window.h"

namespace ventrolo::ui {

using DroppedFilesHandler = std::function<void(const std::vector<std::filesystem::path>&)>;

/// The window (and its children that take no drops themselves) takes dropped local files from now on;
/// the handler hears them after the drop. A null handler stops it.
void AcceptDroppedFiles(WindowHandle window, DroppedFilesHandler handler);
/// Hands the files to the window's handler as a drop would; false when the window takes no drops.
bool DeliverDroppedFiles(WindowHandle window, const std::vector<std::filesystem::path>& files);

}  // namespace ventrolo::ui
