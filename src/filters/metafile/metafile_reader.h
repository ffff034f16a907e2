// Reads a 16-bit metafile into the program's own graphic objects, so that a drawing from another program
// can be edited object by object. The reader plays no records on a device: it walks them itself, keeps its
// own copy of the device state that they change, and turns each drawing record into an object of the page
// in units of 1/300 inch. Records it does not know are passed over by their size.
//
// Damaged data never reads outside the metafile: the walk ends at a record that runs past the end of the
// data, and a record whose own counts do not fit its size is passed over.
#pragma once

#include <cstdint>
#include <memory>

#include "filters/metafile/metafile_pict.h"

namespace ventrolo {

class TPicture;

/// The objects of the metafile on a new picture of the resolution (0 means 300); null when it yields none.
/// Raises EColl for a selection of an object the table does not have and for a restore of the first state,
/// EFail for states saved more than 1024 deep.
std::unique_ptr<TPicture> ImportMetafile(const TMetafilePict& pict, std::int32_t resolution);

}  // namespace ventrolo
