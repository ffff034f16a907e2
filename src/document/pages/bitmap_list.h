// Bitmap objects and the bitmaps of page options do not each carry their image: an image is a shared,
// reference-counted handler named by a 32-bit id, kept in a list sorted by id. A document keeps one list
// for all its pages; a picture without such a document keeps its own.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "base/collection.h"
#include "ports/bitmap/dib.h"

namespace ventrolo {

class TBaseStream;

class TBMPHandler : public TBaseObject {
 public:
  /// Takes the image over; no references yet.
  TBMPHandler(std::unique_ptr<TDib> dib, std::int32_t id);
  /// The version byte, then the image as a BMP file inside a marked block; the stream stands at the block's
  /// end. An image that cannot be read raises EFail.
  TBMPHandler(TBaseStream& stream, std::int32_t id);

  virtual void Store(TBaseStream& stream) const;

  const TDib& Dib() const { return *dib_; }
  std::int32_t Id() const { return id_; }
  /// Gives the handler the id that its list assigned.
  void SetId(std::int32_t id) { id_ = id; }

  std::int32_t RefCount = 0;

 private:
  std::unique_ptr<TDib> dib_;
  std::int32_t id_;
};

/// Handlers sorted by id (signed), no id twice; the list owns them.
class TBMPList : public TSortedColl<TBMPHandler, std::int32_t> {
 public:
  TBMPList() : TSortedColl(3, 10) {}

  std::int32_t KeyOf(const TBMPHandler& item) const override { return item.Id(); }

  TBMPHandler* Find(std::int32_t id) const;
  /// The handler of the id with one more reference (reused: the caller keeps its image), or a new handler
  /// that takes the image over with one reference.
  TBMPHandler* AddBitmap(std::unique_ptr<TDib>& dib, std::int32_t id, bool& reused);
  /// The handler with one more reference; null when there is none.
  TBMPHandler* RefBitmap(std::int32_t id);
  /// A 16-bit count, then per handler in id order a marked block with the id and the handler's form. More
  /// handlers than the count holds report kStreamBadData.
  void Store(TBaseStream& stream) const override;
  /// The same form for handlers of several lists, in ascending id order without repeats.
  static void StoreHandlers(TBaseStream& stream, std::span<const TBMPHandler* const> handlers);
  /// Adds the handlers of a stored list; an id held already and an unreadable image are left out.
  void Load(TBaseStream& stream) override;
};

}  // namespace ventrolo
