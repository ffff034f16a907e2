// The content of one page, and of clipboard data, templates and other free-standing drawings: the
// graphic objects in drawing order, the styles they share, the linked objects that are painted with the
// picture but never stored, and the shared bitmaps when no document keeps them. The picture paints,
// measures and transforms its objects as a whole, copies objects in from another picture, and reads and
// writes the picture stream (docs/formats.md, "Pictures").
//
// Objects never own styles: they take them from the picture (AddStyle, or ReadStyleRef while loading)
// and give them back (ReleaseStyle); the last release frees a style.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/base_object.h"
#include "base/collection.h"
#include "base/geometry.h"
#include "document/objects/graph_object.h"
#include "document/styles/graph_style.h"

namespace ventrolo {

class TBaseStream;
class TBMPHandler;
class TBMPList;
class TDib;
class TGraphDocument;
class TGraphPort;

/// The optional parts of the picture stream.
enum TPicturePart : std::uint8_t {
  kPictureHyperlinks = 0x01,
  kPictureBitmaps = 0x02,
  /// Cell and table styles, stored with their index among all styles.
  kPictureIndexedStyles = 0x04,
  kPictureObjectIds = 0x08,
  /// No data: style references of objects count the main style records only.
  kPictureMainStyleRefs = 0x10,
  kPictureShapeExtras = 0x20,
};
inline constexpr std::uint8_t kPictureAllParts = 0x3F;

/// Most objects a picture holds.
inline constexpr std::int32_t kMaxPictureObjects = 0xFFFFFFF;

using TLinkedObjects = TColl<TLinkedObject>;

/// How a style reference is read back.
struct TStyleRefOptions {
  /// Cell and table style references count all stored styles, main and indexed.
  bool byStoredOrder = false;
  /// The kind that the reader expects; 0 takes any real style.
  std::uint8_t kind = 0;
};

class TPicture : public TBaseObject {
 public:
  TPicture(TGraphDocument* owner, std::int32_t resolution);
  /// The source's resolution and flags, then a copy of all its objects (AddPicture).
  TPicture(TGraphDocument* owner, TPicture& source);
  /// Reads a picture stream. Unreadable records cost only themselves; a broken stream raises EFail after
  /// what could be read.
  static std::unique_ptr<TPicture> Load(TGraphDocument* owner, TBaseStream& stream);
  ~TPicture() override;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphDocument* Owner() const { return owner_; }
  void SetOwner(TGraphDocument* owner) { owner_ = owner; }
  std::int32_t Resolution() const { return resolution_; }
  /// The parts of the last stream read or written.
  std::uint8_t PartFlags() const { return partFlags_; }

  // --- Objects -------------------------------------------------------------------------------------------
  const TColl<TGraphObject>& Objects() const { return objects_; }
  std::int32_t ObjectCount() const { return objects_.Count(); }
  /// Null out of range.
  TGraphObject* GetObject(std::int32_t index) const;
  std::int32_t IndexOfObject(const TGraphObject* object) const { return objects_.IndexOf(object); }
  /// Appends; answers the object, or null (the object freed) for null or a full list.
  TGraphObject* Insert(std::unique_ptr<TGraphObject> object);
  /// Inserts at 0..count; null (the object freed) for null, a bad index or a full list.
  TGraphObject* InsertAt(std::int32_t index, std::unique_ptr<TGraphObject> object);
  /// Takes an object out of the list without BeforeDelete, for a caller that keeps it (grouping).
  std::unique_ptr<TGraphObject> RemoveObjectAt(std::int32_t index);
  /// BeforeDelete, then frees it; false when the picture does not hold it.
  bool FreeObject(const TGraphObject* object);
  bool FreeObjectAt(std::int32_t index);
  /// BeforeDelete on every object, then frees the linked objects and the objects.
  void FreeAll();
  TGraphObject* FindObjectById(std::int32_t id) const;
  /// Copies every object of the source in, running the transfer protocol of the objects.
  void AddPicture(TPicture& source);
  /// When an object holds page fields: a copy whose objects show the values for the page; else null, and
  /// the picture itself serves.
  std::unique_ptr<TPicture> CopyWithFields(std::int32_t pageIndex);

  TLinkedObjects& LinkedObjects() { return linkedObjects_; }
  const TLinkedObjects& LinkedObjects() const { return linkedObjects_; }

  // --- Shared styles -------------------------------------------------------------------------------------
  const TGrStyleCollection& Styles() const { return styles_; }
  /// The held style that compares equal, null when none.
  TGraphStyle* FindStyle(const TGraphStyle& style) const;
  /// True when that very style object is held.
  bool HoldsStyle(const TGraphStyle* style) const;
  /// Gives the style the picture's resolution and holds it; an equal style held already wins and the given
  /// one is freed. Answers the held style.
  TGraphStyle* InsertStyle(std::unique_ptr<TGraphStyle> style);
  /// One more reference to a style the picture holds; anything else is ignored.
  void AddStyleRef(TGraphStyle* style);
  /// One more reference to the held style equal to the given one (that very one, an equal one, or a copy
  /// that is now held). The given style stays with the caller.
  TGraphStyle* AddStyle(const TGraphStyle& style);
  template <typename S>
  S* AddStyleAs(const S& style) {
    return dynamic_cast<S*>(AddStyle(style));
  }
  /// One reference less; the last frees the style. Null and styles not held are ignored.
  void ReleaseStyle(const TGraphStyle* style);

  // --- Shared bitmaps: the owner document's list when it keeps them, else the picture's own ----------------
  TBMPList* BitmapList() const;
  TBMPList* OwnBitmaps() const { return bitmaps_.get(); }
  /// A handler for the id with one more reference: the one held already (reused, the caller keeps its
  /// image), or a new one that takes the image over.
  TBMPHandler* AddBitmap(std::unique_ptr<TDib>& dib, std::int32_t id, bool& reused);
  TBMPHandler* RefBitmap(std::int32_t id);
  /// One reference less; below 1 the handler is freed by whichever list holds it.
  void ReleaseBitmap(TBMPHandler* handler);
  void LoadBitmaps(TBaseStream& stream);

  // --- Painting ------------------------------------------------------------------------------------------
  /// Every visible object, then every linked object, whose bounds meet the port's clip rectangle; nothing
  /// with an empty clip rectangle.
  void Paint(TGraphPort& port);
  void PaintObject(TGraphPort& port, TGraphObject& object);

  // --- The picture as a whole ----------------------------------------------------------------------------
  virtual void SetResolution(std::int32_t dpi);
  /// The union of the objects' and linked objects' bounds; (0, 0, 0, 0) when empty.
  virtual TRRect GetBounds() const;
  virtual void FitToRect(const TRRect& target);
  virtual TRRect GetDrawBounds() const;
  virtual void FitDrawBoundsToRect(const TRRect& target);
  virtual TRect GetBoundsRect() const;
  virtual void MoveBy(std::int32_t dx, std::int32_t dy);
  virtual void Scale(TRPoint factors, TRPoint offset);
  virtual void Zoom(TRPoint factors, TRPoint offset);

  // --- Stored form ---------------------------------------------------------------------------------------
  /// Writes the picture stream; a count that does not fit its field reports kStreamBadData.
  virtual void Store(TBaseStream& stream);
  /// A 16-bit index, -1 for none. Objects call it from their Store.
  virtual void WriteStyleRef(TBaseStream& stream, const TGraphStyle* style) const;
  /// Reads a reference written by WriteStyleRef while the picture loads. A reference to nothing, to a
  /// placeholder of an unreadable record or to a style of another kind than asked gives null; a style found
  /// gets one more reference.
  virtual TGraphStyle* ReadStyleRef(TBaseStream& stream, TStyleRefOptions options = {});
  template <typename S>
  S* ReadStyleRefAs(TBaseStream& stream, bool byStoredOrder = false) {
    return static_cast<S*>(ReadStyleRef(stream, {.byStoredOrder = byStoredOrder, .kind = S::kStyleKind}));
  }

  /// Process-wide switches that make readers skip optional data; both off unless a caller sets them. The
  /// first skips the hyperlink, bitmap and indexed-style parts (and the page and document parts that
  /// TDocumentPage and TGraphDocument name); the second the bitmap and indexed-style parts.
  static void SetSkipOptionalParts(bool skip);
  static bool SkipOptionalParts();
  static void SetSkipStyleParts(bool skip);
  static bool SkipStyleParts();

 private:
  class TReader;
  class TWriter;

  void UpdateAll();
  /// The union of one kind of real bounds of every object and linked object; empty without objects.
  TRRect UnionOfRBounds(TRRect (TGraphObject::*boundsOf)() const) const;

  std::uint8_t partFlags_ = 0;
  TGraphDocument* owner_;
  std::int32_t resolution_;
  TGrStyleCollection styles_;
  /// The main styles of the last stream written or read.
  TGrStyleRefs storeStyles_;
  /// While a stream is read: every stored style in stored order, and the main style records alone.
  std::vector<TGraphStyle*> readStyleTable_;
  std::vector<TGraphStyle*> readMainStyles_;
  bool reading_ = false;
  /// Styles whose last reference went while the stream was read: freed when reading ends, unless taken again.
  std::vector<TGraphStyle*> releasedWhileReading_;
  TColl<TGraphObject> objects_{10, 10};
  TLinkedObjects linkedObjects_{5, 5};
  std::unique_ptr<TBMPList> bitmaps_;
};

/// Narrows rect to the largest area inside it that no object of the picture covers; strips of 150 units
/// or less are not offered. With minWidth, only areas that keep rect's top left corner and are at least that
/// wide count. False, rect unchanged, for a null or empty picture; false and an empty rect when no area is
/// left.
bool FindFreeArea(const TPicture* picture, TRect& rect, std::int32_t minWidth);

}  // namespace ventrolo
