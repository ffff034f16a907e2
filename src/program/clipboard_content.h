// What the program puts on the clipboard and takes from it: its own picture (every object, as stored in
// documents), a PNG picture and a molfile of the structures for other programs, the molfile also as plain
// text; a pasted text that holds a molfile becomes its structure.
#pragma once

#include <memory>
#include <string_view>

namespace ventrolo {

class TBaseStream;
class TPicture;

inline constexpr std::string_view kPictureMimeType = "application/x-ventrolo-picture";
inline constexpr std::string_view kMolfileMimeType = "chemical/x-mdl-molfile";
inline constexpr std::string_view kPngMimeType = "image/png";

/// The picture as one tag block, as ReadPictureBlock reads it.
void WritePictureBlock(TPicture& picture, TBaseStream& stream);
/// The structure of a molfile text, on a picture of the page's resolution, drawn at the default bond length;
/// null for a text that holds no molfile.
std::unique_ptr<TPicture> PictureFromText(std::string_view text, TPicture& page);

}  // namespace ventrolo
