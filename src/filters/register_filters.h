// Puts the program's filters into the filter list, in the order in which the file dialogs offer them.
#pragma once

namespace ventrolo {

class TGrBaseHandler;
class TMolLocalHandler;

/// Registers every filter once, for the editor's handler and structure local handler (either may be null).
void RegisterFilters(TGrBaseHandler* handler = nullptr, TMolLocalHandler* localHandler = nullptr);

}  // namespace ventrolo
