// New and deleted pages as steps of the editor's history. A deleted page is kept by its step, so that Undo
// puts it back whole at its place; an added page goes again with Undo and comes back with Redo.
#pragma once

namespace ventrolo {

class TGrBaseHandler;

/// Appends a page like the last one and shows it; false, and nothing changed, at the document's page limit.
bool AddPageStep(TGrBaseHandler& handler);

/// Takes the shown page out of the document; a document left without pages gets an empty one. False when
/// no ordinary page is shown.
bool DeletePageStep(TGrBaseHandler& handler);

}  // namespace ventrolo
