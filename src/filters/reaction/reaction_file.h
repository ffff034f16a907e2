// Reaction files to and from pictures. A picture built from a reaction file is one row: the reactants
// with plus signs between them, one arrow, the products with plus signs between them, 20 units apart and
// centred on the first structure's middle line. Written, a scheme's reactants and products become the
// molecules of a reaction file, V2000 or V3000.
#pragma once

#include <filesystem>
#include <memory>

#include "base/geometry.h"

namespace ventrolo {

class TDrawLine;
class TDrawText;
class TEdMol;
class TPicture;
class TRXNFile;
class TTextFile;
struct TReactionScheme;

/// The length of a new reaction arrow, in page units at 300 an inch.
inline constexpr std::int32_t kReactionArrowLength = 300;
/// The gap between the members of a built row.
inline constexpr float kReactionRowGap = 20.0f;

/// A plus sign centred on the position, not inserted.
std::unique_ptr<TDrawText> MakePlus(TPicture& picture, TRPoint position);
/// A reaction arrow from the start to the end (null: the arrow length to the right), not inserted.
/// The kind chooses the heads (0 to 11); another keeps the default filled head at the end.
std::unique_ptr<TDrawLine> MakeArrowLine(TPicture& picture, TRPoint start, const TRPoint* end, int kind);

/// The picture of the reaction, its top left corner at (x, y); null when a molecule does not convert.
std::unique_ptr<TPicture> BuildReactionPicture(const TRXNFile& reaction, std::int32_t x, std::int32_t y,
                                               bool askResize);
/// The reaction file read and built; null, after the read-error message when errors are shown, when it
/// cannot be read.
std::unique_ptr<TPicture> ReadReactionFile(const std::filesystem::path& fileName, std::int32_t x, std::int32_t y,
                                           bool showErrors);
/// The reaction of the scheme, agents included, written to the text file; false when a molecule yields no
/// molfile record or the text file reports an error.
bool WriteReactionFile(const TReactionScheme& scheme, TPicture& picture, TTextFile& file, bool v3000);

}  // namespace ventrolo
