// The look of graphic objects is kept in style objects that the objects of one picture share: a style is
// named by its kind byte, equal styles are kept once per picture and counted by reference (TPicture does
// the sharing). Compare decides the sharing: two styles that compare 0 are one.
#pragma once

#include <cstdint>
#include <memory>

#include "base/base_object.h"
#include "base/collection.h"
#include "document/objects/kinds.h"

namespace ventrolo {

class TBaseStream;

class TGraphStyle : public TBaseObject {
 public:
  explicit TGraphStyle(std::uint8_t kind) : Kind(kind) {}
  /// Kind and format byte; the count starts at 0.
  TGraphStyle(const TGraphStyle& source) : TBaseObject(), Kind(source.Kind), FormatByte(source.FormatByte) {}
  /// Reads the format byte; the record reader sets Kind.
  explicit TGraphStyle(TBaseStream& stream);
  TGraphStyle& operator=(const TGraphStyle&) = delete;

  /// The payload of the style's record; the base writes FormatByte.
  virtual void Store(TBaseStream& stream) const;
  /// A copy of the style's own class.
  virtual std::unique_ptr<TGraphStyle> Clone() const;
  virtual bool IsEqual(const TGraphStyle& other) const;
  /// -1, 0 or 1: by kind (unsigned), then by the data of the kind.
  virtual int Compare(const TGraphStyle& other) const;
  virtual void SetResolution(std::int32_t dpi);
  /// Called with the offsets by which the picture moved all its objects.
  virtual void MoveBy(std::int32_t dx, std::int32_t dy);

  std::uint8_t Kind;
  /// References held by the objects of the picture.
  std::int32_t RefCount = 0;
  /// The first byte of the stored data: a version or format flags, as each kind defines it.
  std::uint8_t FormatByte = 0;
};

/// Stands in for a style record that could not be read, so that the indexes of later styles stay right.
/// No object ever holds one.
class TEmptyStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStyleEmpty;
  TEmptyStyle() : TGraphStyle(kStyleEmpty) {}
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TEmptyStyle>(); }
};

/// Styles sorted by Compare, no two comparing equal: an equal style is refused.
template <typename Ownership = Owning>
class TGrStyleCollectionOf : public TSortedColl<TGraphStyle, TGraphStyle, Ownership> {
 public:
  explicit TGrStyleCollectionOf(int limit = 10, int delta = 10)
      : TSortedColl<TGraphStyle, TGraphStyle, Ownership>(limit, delta) {}
  int Compare(const TGraphStyle& a, const TGraphStyle& b) const override { return a.Compare(b); }
  const TGraphStyle& KeyOf(const TGraphStyle& item) const override { return item; }
};

using TGrStyleCollection = TGrStyleCollectionOf<Owning>;
using TGrStyleRefs = TGrStyleCollectionOf<Borrowing>;

}  // namespace ventrolo
