// A raster image placed on a page (kind 11): a rectangle that shows a device-independent bitmap
// stretched into it. The image itself is held once in the bitmap list of the document (or of the picture
// without one), shared by every object that shows it; the object stores only its key:
//
//   rectangle object part, a reserved byte (0), the 32-bit key
//
// Equal images share one key and one entry. A different image whose checksum another image already uses
// gets the next key that its list does not use yet, so that no image is ever shown in place of another.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "document/objects/graph_object.h"

namespace ventrolo {

class TDib;

class TDrawBitmap : public TRectGraphObject {
 public:
  /// Shares the image in the owner's list (the caller's image is taken or freed). An empty rectangle takes
  /// the image's size at the density, in pixels per 10,000 page units; without an image 50 by 50.
  TDrawBitmap(TPicture* owner, float density, std::unique_ptr<TDib> dib, const TRRect& rect);
  /// A BMP file read from the stream; raises EFail for data that is no usable BMP.
  static std::unique_ptr<TDrawBitmap> CreateFromStream(TPicture* owner, float density, TBaseStream& stream,
                                                       const TRRect& rect);
  static std::unique_ptr<TDrawBitmap> CreateFromFile(TPicture* owner, float density, const std::filesystem::path& path,
                                                     const TRRect& rect);
  TDrawBitmap(const TDrawBitmap& source, TPicture* owner);
  TDrawBitmap(TBaseStream& stream, TPicture* owner);
  ~TDrawBitmap() override;

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  /// Looks the image up again when it was not in the list yet (objects read before their document's list).
  void Update() override;
  TBMPHandler* SharedBitmap() const override { return handler_; }

  std::uint32_t BitmapKey = 0;

 private:
  /// Shares the image under its checksum, or under the next free key when another image holds it.
  void ShareImage(std::unique_ptr<TDib> dib);

  TBMPHandler* handler_ = nullptr;
};

/// True when the two images have the same size, depth, colour table and bits.
bool SameImage(const TDib& a, const TDib& b);

}  // namespace ventrolo
