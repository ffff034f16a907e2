// The two registries that map a kind byte to the routine that loads it, one for graphic objects and one
// for styles, and the self-delimiting records in which objects and styles stand in documents:
//
//   kind (1 byte), payload length (see record_length.h), payload (what the kind's Store wrote)
//
// A reader always moves to the end of a record by its length, so an unreadable record costs only itself.
// A record of an unregistered object kind that has the extern object layout is kept and written again.
// Every library that defines kinds registers them in its Register…() call at start-up.
#pragma once

#include <cstdint>
#include <memory>

#include "base/base_object.h"

namespace ventrolo {

class TBaseStream;
class TGraphObject;
class TGraphStyle;
class TPicture;

/// Loads one kind's payload; raises EFail (or answers null) when the data cannot be read.
using TGraphObjectLoader = std::unique_ptr<TGraphObject> (*)(TBaseStream& stream, TPicture& owner);
using TGraphStyleLoader = std::unique_ptr<TGraphStyle> (*)(TBaseStream& stream);

/// One entry of the object kind registry.
class TGraphRegInfo : public TBaseObject {
 public:
  TGraphRegInfo(std::uint8_t kind, TGraphObjectLoader loader, std::int32_t extra = 0)
      : Kind(kind), Loader(loader), Extra(extra) {}

  /// Calls the loader and gives a loaded object the entry's kind.
  virtual std::unique_ptr<TGraphObject> LoadObject(TBaseStream& stream, TPicture& owner) const;
  /// Lets the object write its payload.
  virtual void StoreObject(TBaseStream& stream, const TGraphObject& object) const;

  std::uint8_t Kind;
  TGraphObjectLoader Loader;
  /// Carried with the entry; nothing reads it.
  std::int32_t Extra;
};

/// One registration of a style kind.
struct TGraphStyleRegInfo {
  std::uint8_t Kind = 0;
  TGraphStyleLoader Loader = nullptr;
  std::int32_t Extra = 0;
};

/// The last registration of an object kind wins.
void RegisterGraphObjectClass(std::uint8_t kind, TGraphObjectLoader loader, std::int32_t extra = 0);
/// Stores a ready-made entry at its kind; null is ignored.
void SetGraphRegInfo(std::unique_ptr<TGraphRegInfo> entry);
/// Null when the kind is not registered.
const TGraphRegInfo* GetGraphRegInfo(std::uint8_t kind);

/// The first registration of a style kind wins.
void RegisterGraphStyleClass(std::uint8_t kind, TGraphStyleLoader loader, std::int32_t extra = 0);
const TGraphStyleRegInfo* FindGraphStyleClass(std::uint8_t kind);

/// Forgets every registration (program end, and tests that register their own kinds).
void FreeGraphRegistry();

/// True when the object could be written: its kind is registered, or it keeps the record of an
/// unregistered kind. Otherwise nothing is written.
bool CanWriteGraphObject(const TGraphObject& object);
/// Writes the object's record; answers whether its kind is registered. A null object, or one that
/// CanWriteGraphObject refuses, writes nothing.
bool WriteGraphObject(TBaseStream& stream, const TGraphObject* object);
/// Reads one record; null when it cannot be read, the stream then standing after the record with its
/// status reset.
std::unique_ptr<TGraphObject> ReadGraphObject(TBaseStream& stream, TPicture& owner);

/// Writes the style's record; a null style writes nothing and reports kStreamGetError.
void WriteGraphStyle(TBaseStream& stream, const TGraphStyle* style);
/// Reads one style record; null for an unregistered kind or unreadable data.
std::unique_ptr<TGraphStyle> ReadGraphStyle(TBaseStream& stream);

}  // namespace ventrolo
