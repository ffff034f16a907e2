// The desktop's folder chooser, drawn by the toolkit itself and centred over its owner.
#pragma once

#include <filesystem>
#include <string_view>

class QWidget;

namespace ventrolo::ui {

/// True when the user chose a folder, which `folder` then holds; it starts in `initial` when that exists.
/// While dialogs are not allowed it shows nothing and answers false.
bool RunFolderDialog(QWidget* owner, std::string_view title, const std::filesystem::path& initial,
                     std::filesystem::path& folder);

}  // namespace ventrolo::ui
