// The windows of the document manager: the file dialogs it asks for, the choice of a connected program,
// the box shown while a converter runs (through the prompt interface's wait), and the dialog in which the
// user lists, adds, changes and deletes converter programs.
#pragma once

#include <memory>

#include "store/docman/doc_manager.h"

namespace ventrolo {

/// The dialogs of the program's document manager.
std::shared_ptr<IDocManagerDialogs> MakeDocManagerDialogs();
/// Makes the converter box the prompt interface's wait.
void InstallConverterWait();
/// Shows the dialog of the converter programs; on OK the manager's converters and the settings are
/// replaced by what the dialog lists. True when it was confirmed.
bool EditConverterPrograms(WindowRef owner, TDocManager& manager);

}  // namespace ventrolo
