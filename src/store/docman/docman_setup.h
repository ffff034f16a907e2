// The document manager of the program as start-up makes it: the filter of the program's own spectroscopy
// documents and a filter for each converter program that the settings list.
#pragma once

#include <memory>

#include "store/docman/doc_manager.h"

namespace ventrolo {

std::unique_ptr<TDocManager> MakeProgramDocManager();

}  // namespace ventrolo
