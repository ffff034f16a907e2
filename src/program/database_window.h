// Molecule databases in the program: File > Open shows a database's records one to a page, with the search
// by conditions and the replace under buttons of that window. The search options are kept in the
// settings between runs.
#pragma once

#include <filesystem>

#include "graphics/raster_image.h"

class QWidget;

namespace ventrolo {

class TMolecule;

/// Whether the file is a molecule database, by its extension.
bool IsMolDatabaseFile(const std::filesystem::path& path);

/// A record's structure as the window shows it, at screen resolution, in the molecule style and colours of
/// the settings: filling the record's frame when they ask for the default drawing, else at the standard bond
/// length and smaller only where it would not fit. Empty for a record without atoms.
TRasterImage RecordPicture(const TMolecule& molecule);

/// Opens the database and shows its records until the user closes the window; EFail naming the file and
/// the reason when it cannot be opened.
void BrowseMolDatabase(QWidget* owner, const std::filesystem::path& path);

}  // namespace ventrolo
