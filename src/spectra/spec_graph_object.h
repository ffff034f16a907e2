// The spectrum page object: the common base of the 1D and 2D spectrum objects on a page. It is an extern
// object (own style list, own data block) and adds ordinary graphic objects embedded in the spectrum, each
// pinned to the plot area by two anchors in percent, so that they move with the spectrum when it is laid
// out again and are painted, copied, stored and read with it.
//
// Stored form of the embedded objects, inside the spectrum's own data where the kind puts it:
//   value block, empty header { count: int32; count x value block, empty header {
//     graphic object record; plot anchor x, y: float; object anchor x, y: float } }
// Every entry is a closed block, so a reader passes over what an entry holds beyond its anchors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/objects/extern_object.h"

namespace ventrolo {

class TSpecBuiltInGraphObject : public TBaseObject {
 public:
  /// Anchors put the object's bottom right corner on the plot area's bottom right corner.
  static constexpr TRPoint kDefaultAnchor{100.0f, 100.0f};

  TSpecBuiltInGraphObject() = default;
  explicit TSpecBuiltInGraphObject(std::unique_ptr<TGraphObject> object) : Obj(std::move(object)) {}
  TSpecBuiltInGraphObject(const TSpecBuiltInGraphObject& source, TPicture& owner);
  /// An entry whose object record cannot be read keeps no object; the stream stands after the entry.
  static std::unique_ptr<TSpecBuiltInGraphObject> Load(TBaseStream& stream, TPicture& owner);
  void Store(TBaseStream& stream) const;

  /// Moves the object so that its anchor falls on the rectangle's anchor; its size stays.
  void Place(const TRRect& rect);
  void Paint(TGraphPort& port) const;

  std::unique_ptr<TGraphObject> Obj;
  /// Percent of the plot area's width and height from its left and top edge.
  TRPoint PlotAnchor = kDefaultAnchor;
  /// Percent of the object's own bounds from their left and top edge.
  TRPoint ObjAnchor = kDefaultAnchor;
};

class TSpecBuiltInObjectsColl : public TBaseObject {
 public:
  TSpecBuiltInObjectsColl() = default;
  TSpecBuiltInObjectsColl(const TSpecBuiltInObjectsColl& source, TPicture& owner);
  /// Raises EFail when the block or its count cannot be read.
  static std::unique_ptr<TSpecBuiltInObjectsColl> Load(TBaseStream& stream, TPicture& owner);
  void Store(TBaseStream& stream) const;

  void PlaceAll(const TRRect& rect);
  void PaintAll(TGraphPort& port) const;
  void SetResolution(std::int32_t dpi);

  std::vector<std::unique_ptr<TSpecBuiltInGraphObject>> Items;
};

class TSpecGraphObject : public TExternGraphObject {
 public:
  /// The room kept between the plot area's edges and the embedded objects.
  static constexpr float kBuiltInMargin = 5.0f;

  TSpecGraphObject(std::uint8_t kind, TPicture* owner) : TExternGraphObject(kind, owner) {}
  TSpecGraphObject(const TSpecGraphObject& source, TPicture* owner);
  TSpecGraphObject(TBaseStream& stream, TPicture* owner) : TExternGraphObject(stream, owner) {}

  /// Where the spectrum's data are drawn; the object's bounds in the base.
  virtual TRRect GetPlotArea() const;
  /// The plot area less the axis lines; the object's bounds in the base.
  virtual TRRect GetInnerPlotArea() const;

  /// The style index of the pen whose colour fills the background; -1 for a kind that keeps none.
  virtual std::int32_t BackgroundPenIndex() const { return -1; }
  /// A 2D spectrum whose background pen has a colour other than a grey, black or white.
  bool HasColouredBackground() const;

  /// Places the embedded objects in the plot area less kBuiltInMargin; called by the layouts.
  void PlaceBuiltIns();
  void SetResolution(std::int32_t dpi) override;

  /// Null while the spectrum embeds nothing.
  std::unique_ptr<TSpecBuiltInObjectsColl> BuiltIns;
};

/// A spectrum object read from a document whose own data this program keeps as they came: it draws its
/// frame and embedded objects and writes its own data back unchanged.
class TStoredSpectrum : public TSpecGraphObject {
 public:
  TStoredSpectrum(const TStoredSpectrum& source, TPicture* owner);
  TStoredSpectrum(TBaseStream& stream, TPicture* owner) : TSpecGraphObject(stream, owner) {}
  static std::unique_ptr<TGraphObject> LoadStored(TBaseStream& stream, TPicture& owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void DrawShape(TGraphPort& port) override;
  bool LoadData(TBaseStream& stream, std::uint32_t size) override;
  void StoreData(TBaseStream& stream) const override;

  const std::string& RawData() const { return rawData_; }

 private:
  std::string rawData_;
};

}  // namespace ventrolo
