// Small routines of the frame that automation and exchange code call: compact external codes of graphic
// object kinds and bond types, a page of graphic objects packed into a call stream and back, random object
// ids, the structure-drawing program's automation object, the kinds of programs of the family, and the
// settings-file command.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class QWidget;

namespace ventrolo {

class IComStream;
class IQORProgramCom;
class TEdBond;
class TBaseStream;
class TGraphDocument;
class TPicture;

/// The external number of a graphic object kind; 0 for kinds without one.
std::int32_t GetObjectTypeNumber(std::uint8_t kind);

/// External bond type codes 1..13 (0: no change).
inline constexpr std::int32_t kLastBondTypeCode = 13;
/// Sets the bond's order, its variant and the order of its end atoms in the molecule's atom list as the code
/// says; 0 and codes above 13 change nothing.
void SetBondTypeCode(TEdBond& bond, std::int32_t code);
/// The code of the bond; 0 for none and for orders without one.
std::int32_t GetBondTypeCode(const TEdBond* bond);

/// A stream holding the marker and one tag block with the stored picture; null for no picture. A picture
/// with bitmaps travels as the page of a document, so that its bitmaps come along.
std::unique_ptr<IComStream> PictureToComStream(TPicture* picture);
/// Copies the objects of the stream's picture into the target; false for no stream, a stream without its
/// marker, or one that holds no readable picture.
bool ComStreamToPicture(IComStream* source, TPicture& target);

/// The picture stored in the tag block at the stream's position (any tag), or null when the block or the
/// picture cannot be read; the stream is left at the block's end. The block is read by its length, because
/// the picture reader's recovery from an unreadable record forgets the stream's open blocks.
std::unique_ptr<TPicture> ReadPictureBlock(TBaseStream& stream, TGraphDocument* owner);

/// A new object id above 0, from a new random identifier.
std::int32_t NewObjectId();
/// Gives every object of the picture whose id is 0 a new id.
void AssignObjectIds(TPicture& picture);

/// The automation object of the structure-drawing program, null when it cannot be reached.
std::shared_ptr<IQORProgramCom> GetDrawingServer();

enum class ProgramKind : std::uint8_t { Application = 0, Database = 1, AddOn = 2, Server = 3 };
/// "Application", "Database", "AddOn", "Server".
std::string_view ProgramKindName(ProgramKind kind);
std::optional<ProgramKind> ProgramKindFromInt(std::int32_t value);

struct TProgramRecord {
  /// An 8-byte value: the low half, then the high half.
  std::uint32_t ValueLow = 0;
  std::uint32_t ValueHigh = 0;
  ProgramKind Kind = ProgramKind::Application;
  std::int32_t Value = 0;
};
TProgramRecord MakeProgramRecord(ProgramKind kind, std::uint64_t value8, std::int32_t value);

/// The settings-file command: asks for a file, then says that the settings cannot be exported to it. Nothing
/// is written.
void ExportSettingsFile(QWidget* owner);

}  // namespace ventrolo
