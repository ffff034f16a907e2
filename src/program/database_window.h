// Molecule databases in the program: File > Open shows a database's records one to a page, with the search
// by conditions and the replace under buttons of that window. The search options are kept in the
// settings between runs.
#pragma once

#include <filesystem>

#include "platform/ui/window.h"

namespace ventrolo {

/// Whether the file is a molecule database, by its extension.
bool IsMolDatabaseFile(const std::filesystem::path& path);

/// Opens the database and shows its records until the user closes the window; EFail naming the file and
/// the reason when it cannot be opened.
void BrowseMolDatabase(ui::WindowHandle owner, const std::filesystem::path& path);

}  // namespace ventrolo
