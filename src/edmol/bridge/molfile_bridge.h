// The entry points of the molecule filters: a molfile from a stream into a drawn molecule, all molecules of
// a picture out as one molfile, and the editor molecule's labels and element lists to and from the atom
// aliases of an SD file molecule.
#pragma once

#include <memory>

#include "edmol/bridge/molfile_writer.h"

namespace ventrolo {

class TBaseStream;
class TEdMol;
class TEdMolecule;
class TPicture;
class TSDFMolecule;

/// The molecule of the molfile in the stream, on the picture (not inserted); null when the stream holds
/// no molfile that can be read.
std::unique_ptr<TEdMol> ReadEdMolMolfileStream(TBaseStream& stream, TPicture& picture, bool interactive);
/// Every molecule of the picture gathered into one and written as a molfile; false when the picture has no
/// molecule or the record cannot be built or written.
bool WritePictureMolfile(TPicture& picture, TBaseStream& stream, TMolfileBuildOptions options);
/// One drawn molecule gathering every molecule of the picture, not inserted; null without molecules.
std::unique_ptr<TEdMol> GatherPictureMolecules(TPicture& picture);

/// The SD file molecule with an alias for every label item and element list; null when it cannot be made.
std::unique_ptr<TSDFMolecule> EdMoleculeToSDFMolecule(const TEdMolecule& molecule);
/// The editor molecule whose label items are the SD file molecule's atom aliases.
std::unique_ptr<TEdMolecule> SDFMoleculeToEdMolecule(const TSDFMolecule& molecule);

}  // namespace ventrolo
