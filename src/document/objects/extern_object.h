// The base of graphic objects defined by later libraries (spectra): a rectangle object with its own list of
// shared pen, brush and font styles, selected on a port by index, and two opaque data blocks that the
// descendants fill. The record layout is fixed, so that a reader that does not know the kind can still keep
// the object: TDefaultExternObject holds such a record, paints it as a plain rectangle and writes its second
// data block back unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/objects/graph_object.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphStyle;
class TMemStream;

/// The format byte of the extern object layout.
inline constexpr std::uint8_t kExternFormat = 31;

class TExternGraphObject : public TRectGraphObject {
 public:
  TExternGraphObject(std::uint8_t kind, TPicture* owner);
  /// The styles are shared again in the new owner.
  TExternGraphObject(const TExternGraphObject& source, TPicture* owner);
  /// Reads the extern layout up to the two data blocks; raises EFail for another format byte or a broken
  /// stream. The blocks go to the kind's hooks, so a kind loads through LoadKind, which reads them once the
  /// object is whole.
  TExternGraphObject(TBaseStream& stream, TPicture* owner);
  template <typename T>
  static std::unique_ptr<T> LoadKind(TBaseStream& stream, TPicture& owner) {
    auto object = std::make_unique<T>(stream, &owner);
    object->LoadBlocks(stream);
    return object;
  }
  ~TExternGraphObject() override;

  void Store(TBaseStream& stream) const override;
  /// The rectangle grown by half the widest pen of the list, plus 1.
  TRect GetBoundsRect() const override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;

  // The hooks of the two data blocks: the loaders answer true when they consumed exactly the block.
  virtual bool LoadData(TBaseStream& stream, std::uint32_t size);
  virtual void StoreExtra(TBaseStream& stream) const;
  virtual bool LoadExtra(TBaseStream& stream);
  virtual void StoreData(TBaseStream& stream) const;

  /// Shares a style made from the record and appends it; its index, -1 when the picture gave none.
  std::int32_t AddPenStyle(const TGrPenInfo& info);
  std::int32_t AddBrushStyle(const TGrBrushInfo& info);
  std::int32_t AddFontStyle(const TGrFontInfo& info);
  /// Replaces the style at a valid index; other indexes are ignored.
  void SetPenStyleAt(const TGrPenInfo& info, std::int32_t index);
  void SetBrushStyleAt(const TGrBrushInfo& info, std::int32_t index);
  void SetFontStyleAt(const TGrFontInfo& info, std::int32_t index);
  /// The style at the index as the kind it has; null out of range or for another kind.
  const TGraphStyle* GetStyleAt(std::int32_t index) const;
  std::int32_t StyleCount() const { return static_cast<std::int32_t>(styles_.size()); }
  /// Selects the style at a valid index on the port: a pen scaled with ObjScale, a brush, a font.
  void SelectStyle(TGraphPort& port, std::int32_t index) const;

  std::uint8_t ExtOption = 1;
  std::int32_t CurPen = -1;
  std::int32_t CurBrush = -1;
  std::int32_t CurFont = -1;
  /// Cleared by every constructor; not stored.
  std::uint16_t ExtWord = 0;

 protected:
  /// The two data blocks, each through its hook; a hook that did not consume its block is moved past it.
  void LoadBlocks(TBaseStream& stream);
  void ReplaceStyleAt(std::int32_t index, const TGraphStyle& style);
  std::int32_t AppendStyle(const TGraphStyle& style);

 private:
  void ReleaseStyles();

  /// References into the owner picture's shared styles; null where a stored reference gave none.
  std::vector<TGraphStyle*> styles_;
};

/// Keeps the record of an unregistered object kind that has the extern layout.
class TDefaultExternObject : public TExternGraphObject {
 public:
  TDefaultExternObject(const TDefaultExternObject& source, TPicture* owner);
  TDefaultExternObject(TBaseStream& stream, TPicture* owner);
  /// The registry's fallback reader for an unregistered kind.
  static std::unique_ptr<TGraphObject> LoadUnknown(TBaseStream& stream, TPicture& owner);

  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  bool IsDefaultExtern() const override { return true; }
  void Update() override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;

  bool LoadData(TBaseStream& stream, std::uint32_t size) override;
  void StoreExtra(TBaseStream& stream) const override;
  bool LoadExtra(TBaseStream& stream) override;
  void StoreData(TBaseStream& stream) const override;

  const std::string& RawData() const { return rawData_; }

 private:
  TRRect loadRect_;
  TRRect baseRect_;
  std::string rawData_;
  std::vector<std::int32_t> fontSizes_;
};

}  // namespace ventrolo
