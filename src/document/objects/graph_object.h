// Everything placed on a page is a graphic object: lines, shapes, brackets, text, tables, bitmaps,
// structures and spectra. A picture owns its objects and reaches them only through the virtual protocol
// below: painting, bounds, hit tests, geometry, style editing, the stored form, copying between pictures
// and the link identifiers that tie atoms of drawn molecules to brackets and groups.
//
// Coordinates are singles in page units (the picture's resolution, 300 per inch), y growing downwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/affine.h"
#include "base/base_object.h"
#include "base/geometry.h"
#include "document/objects/style_record.h"
#include "system/guid.h"

namespace ventrolo {

class TBaseStream;
class TGraphPort;
class TPicture;
class THTLink;
class TBMPHandler;

/// The last 16 bytes of a drawing shape, which the picture stores apart for lines, polylines and arcs.
using TShapeExtra = std::array<std::uint8_t, 16>;

class TGraphObject : public TBaseObject {
 public:
  /// A new object of the kind for the picture.
  TGraphObject(std::uint8_t kind, TPicture* owner);
  /// A copy for another picture: kind, format byte, scale, identifier and a copy of the hyperlink; a copy is
  /// never hidden.
  TGraphObject(const TGraphObject& source, TPicture* owner);
  /// Reads the format byte; raises EFail without an owner. The record reader sets Kind.
  TGraphObject(TBaseStream& stream, TPicture* owner);
  ~TGraphObject() override;
  TGraphObject& operator=(const TGraphObject&) = delete;

  // --- Stored form and copying ---------------------------------------------------------------------------
  /// The object's own data; the record header is written by WriteGraphObject. The base writes FormatByte.
  virtual void Store(TBaseStream& stream) const;
  /// A new object equal to this one, owned by the picture; null for a kind that cannot be copied.
  virtual std::unique_ptr<TGraphObject> Clone(TPicture& owner) const;
  /// A text that describes the object, written with extern objects; none by default.
  virtual std::optional<std::string> GetInfoText() const;

  // --- Drawing and measuring -----------------------------------------------------------------------------
  /// Draws the object with its own styles.
  virtual void Paint(TGraphPort& port);
  /// Draws the outline with the pen and brush already on the port.
  virtual void DrawShape(TGraphPort& port);
  /// Integer bounds in page units, normalised.
  virtual TRect GetBoundsRect() const;
  /// Bounds of the geometry.
  virtual TRRect GetBounds() const;
  /// What drawing covers, pens and arrowheads included.
  virtual TRRect GetDrawBounds() const;
  virtual bool HitTest(TPoint point, std::int32_t tolerance) const;
  /// True when the object lies inside the rectangle.
  virtual bool InRect(const TRect& rect) const;
  virtual void SetResolution(std::int32_t dpi);

  // --- Geometry ------------------------------------------------------------------------------------------
  virtual void Move(float dx, float dy);
  /// Maps every point p to (p.x * factors.x + offset.x, p.y * factors.y + offset.y).
  virtual void Scale(TRPoint factors, TRPoint offset);
  /// Turns about the centre by the angle of the given sine and cosine.
  virtual void Rotate(TRPoint centre, float sine, float cosine);
  virtual void Transform(const TAffineMatrix& matrix);
  /// Scale that also accumulates the zoom factor in ObjScale.
  virtual void Zoom(TRPoint factors, TRPoint offset);

  // --- Style editing -------------------------------------------------------------------------------------
  /// Applies the fields of the record that are not mixed to the object's style of that kind.
  virtual void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record);
  /// Copies the object's style of the kind into the record when first is true, else marks the fields that
  /// differ as mixed; then first becomes false. An object without that style leaves both unchanged.
  virtual void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const;

  // --- Life in the picture -------------------------------------------------------------------------------
  /// Recomputes cached data after a change.
  virtual void Update();
  /// Called by the picture before it frees the object.
  virtual void BeforeDelete();
  virtual std::uint8_t GetKind() const { return Kind; }
  /// True when the object holds text fields ("{$" and a letter) that depend on the page.
  virtual bool HasFields(std::int32_t pageIndex) const;
  /// Replaces the text fields by their values for the page; answers whether there were any.
  virtual bool ExpandFields(std::int32_t pageIndex);
  /// True when the object has nothing worth keeping (a text without characters).
  virtual bool IsEmpty() const;
  /// True only for the object that keeps the record of an unregistered kind.
  virtual bool IsDefaultExtern() const;

  // --- Copying between pictures (see TPicture::AddPicture) ------------------------------------------------
  /// Called on every source object before the objects are copied into the target.
  virtual void BeginTransfer(TPicture& target);
  /// Called on every source object after the copy, with the number of source objects.
  virtual void EndTransfer(std::int32_t count);
  /// Called on every new copy, last first; true asks the picture to free the copy. The base keeps
  /// identifiers unique in the picture.
  virtual bool ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex);

  // --- Link identifiers ----------------------------------------------------------------------------------
  // Brackets and groups carry a link identifier; atoms of drawn molecules keep link records that name
  // them. The molecule lies in a higher layer and answers through these operations; a group passes them
  // on to its members.
  /// The object's own link identifier; the null identifier when it has none.
  virtual sys::TGUID GetLinkID() const;
  /// True when the object (an atom of it, a member) holds a link record equal to the key.
  virtual bool HoldsLinkKey(const sys::TGUID& key) const;
  /// Every link record equal to from becomes to.
  virtual void ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to);
  /// Removes every link record equal to the key.
  virtual void RemoveLinkKey(const sys::TGUID& key);

  // --- Parts that the picture stores apart ---------------------------------------------------------------
  /// The shared bitmap the object shows; null for kinds without one.
  virtual TBMPHandler* SharedBitmap() const;
  /// The 16 extra bytes of a drawing shape; null for kinds without them.
  virtual TShapeExtra* ShapeExtra();
  const TShapeExtra* ShapeExtra() const { return const_cast<TGraphObject*>(this)->ShapeExtra(); }

  // --- Hyperlink -----------------------------------------------------------------------------------------
  const THTLink* HTLink() const { return htLink_.get(); }
  /// Attaches a copy of the link; null removes it.
  void SetHTLink(const THTLink* link);
  void TakeHTLink(std::unique_ptr<THTLink> link);
  void FreeHTLink();

  std::uint8_t Kind = 0;
  /// The first byte of the stored data: a version or format flags, as each kind defines it.
  std::uint8_t FormatByte = 0;
  /// The picture that holds the object.
  TPicture* Owner = nullptr;
  bool Hidden = false;
  /// Free for the editing parts; cleared by every constructor, neither stored nor copied.
  std::uint16_t WorkWord = 0;
  /// The accumulated zoom factor, with which kinds scale pen widths and similar sizes.
  float ObjScale = 1.0f;
  /// Identifier inside the picture, 0 for none; stored by the picture.
  std::int32_t Id = 0;

 protected:
  void WriteFormatByte(TBaseStream& stream, std::uint8_t formatByte) const;

 private:
  std::unique_ptr<THTLink> htLink_;
};

/// An object defined by a rectangle of four singles. Kinds without a look of their own show as a grey
/// hatched rectangle.
class TRectGraphObject : public TGraphObject {
 public:
  /// Rect starts as (10, 10, 0, 0).
  TRectGraphObject(std::uint8_t kind, TPicture* owner);
  TRectGraphObject(const TRectGraphObject& source, TPicture* owner);
  /// The base part, a byte that is ignored, then Left, Top, Right and Bottom.
  TRectGraphObject(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  /// Rect rounded and normalised, then one larger on every side.
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override { return Rect; }
  TRRect GetDrawBounds() const override { return Rect; }
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  /// Moves the centre only; the half width and height stay.
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;

  TRRect Rect{10.0f, 10.0f, 0.0f, 0.0f};

 protected:
  /// For kinds whose own layout stores the rectangle elsewhere: reads only the graphic object's part.
  struct TGraphPartOnly {};
  TRectGraphObject(TBaseStream& stream, TPicture* owner, TGraphPartOnly) : TGraphObject(stream, owner) {}
};

/// An object attached to a picture without being stored with it, such as the monomers of drawn
/// molecules: painted and measured with the picture, never stored, copied, moved or fitted.
class TLinkedObject : public TGraphObject {
 public:
  using TGraphObject::TGraphObject;
};

}  // namespace ventrolo
