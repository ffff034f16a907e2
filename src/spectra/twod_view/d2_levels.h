// Intensity levels of a 2D map: sorted lists that pair a threshold with a colour. A colour scheme keys its
// colours by percentage of the data maximum (-100 to 100); a palette holds one list per view of a bitmap in
// the integer units of the view's matrix, always with key 0 in the background colour. Intensities are kept
// within plus or minus kMaxScaledIntensity, so that sums and offsets of two of them cannot overflow.
//
// Stored forms: an item is a value block with an empty header holding the key (i32) and the colour (u32); a
// level list is the sorted collection of its items (limit 10, delta 10) and its duplicates byte, then an empty
// value block; the schemes are the collection of their level lists (limit 1, delta 1), then an empty value
// block.
//
// The named schemes that a new bitmap takes when it is given none: for data set 0 the 20-colour scheme, for
// the others the two-colour scheme (red at 100, blue at 0 and -100).
#pragma once

#include <cstdint>
#include <vector>

#include "base/collection.h"

#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TD2EnvParams;
class TD2ShortIntMatrix;
class TD2ThresholdParams;

inline constexpr std::int32_t kMaxScaledIntensity = 214748365;
/// The colour mode in which every level of a side takes the set's own colour.
inline constexpr std::uint8_t kColourModeSolid = 2;

class TD2ScaledIntColl {
 public:
  struct TItem {
    std::int32_t Key = 0;
    TColor Color = 0;
    friend bool operator==(const TItem&, const TItem&) = default;
  };

  TD2ScaledIntColl() = default;
  TD2ScaledIntColl(std::initializer_list<TItem> items);

  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<TItem>& Items() const { return items_; }
  bool HasKey(std::int32_t key) const;
  void AddOrReplace(std::int32_t key, TColor color);
  /// -kMaxScaledIntensity before the first item, kMaxScaledIntensity after the last; clamped to that range.
  std::int32_t KeyAt(int index) const;
  /// The colour of the item at index, the index held in 1..Count-1 (0 when there is one item).
  TColor ColorAtClamped(int index) const;
  /// The colour of the first level at or above Ceil(value); values above the last level take its colour.
  TColor ColorForValue(float value) const;
  /// Holds every key within plus or minus kMaxScaledIntensity.
  void ClampKeys();

  void Store(TBaseStream& stream) const;
  /// Replaces the items; a damaged list reads as empty.
  void Load(TBaseStream& stream);

  friend bool operator==(const TD2ScaledIntColl&, const TD2ScaledIntColl&) = default;

 private:
  /// The index of the item with the key, or where it would go.
  int LowerBound(std::int32_t key) const;
  std::vector<TItem> items_;
};

/// A collection in the collection form whose items read and write themselves. The form keeps the limit
/// and the delta.
template <class T>
class TSelfStoringColl : public TColl<T> {
 public:
  TSelfStoringColl(int limit, int delta) : TColl<T>(limit, delta) {}

 protected:
  typename TColl<T>::Slot GetItem(TBaseStream& stream) override {
    auto item = std::make_unique<T>();
    item->Load(stream);
    return item;
  }
  void PutItem(TBaseStream& stream, const T* item) const override { item->Store(stream); }
};

/// One scheme per data set.
using TD2ColorSchemes = std::vector<TD2ScaledIntColl>;

void StoreColorSchemes(TBaseStream& stream, const TD2ColorSchemes& schemes);
TD2ColorSchemes LoadColorSchemes(TBaseStream& stream);

const TD2ScaledIntColl& MultiColourScheme();
const TD2ScaledIntColl& TwoColourScheme();
/// The program-wide schemes of a new bitmap, one for each data set: the current scheme of each family of
/// the user's set (d2_named_schemes.h), read from the settings on first use.
const TD2ColorSchemes& DefaultColorSchemes();

/// The data of one view that its levels are made from.
struct TD2LevelSource {
  const TD2ShortIntMatrix* Matrix = nullptr;
  const TD2ThresholdParams* Threshold = nullptr;
};

struct TD2LevelBounds {
  double Lower = 0;
  double Upper = 0;
  /// The integer maximum of the matrix, at least 1.
  double IntegerMax = 1;
  /// The matrix's real maximum, the integer maximum when that is 0.
  double RealMax = 1;
};

/// Lower and upper level of a view; without a matrix or threshold settings both factors count as 0.
TD2LevelBounds LevelBounds(const TD2EnvParams& env, const TD2LevelSource& source);

/// The palette of a bitmap: one level list per view, or the sum view's alone.
struct TD2BmpPalette {
  TColor BackgroundColor = 0xFFFFFF;
  std::vector<TD2ScaledIntColl> Levels;
};

/// Levels in gradients from the background towards each set's positive and negative colour.
TD2BmpPalette BuildD2IntensityLevels(const TD2EnvParams& env, const std::vector<TD2LevelSource>& views,
                                     bool hasSumView);
/// Levels from the colour schemes (one for each view); without schemes as BuildD2IntensityLevels. A view
/// beyond the schemes raises EFail.
TD2BmpPalette BuildLevelsFromSchemes(const TD2EnvParams& env, const std::vector<TD2LevelSource>& views, bool hasSumView,
                                     const TD2ColorSchemes* schemes);
/// Schemes made back from a palette built from the settings, for a bitmap stored without schemes, then
/// the two-colour scheme up to ten of them. In the solid colour mode it sets the negative level count to
/// the positive one.
TD2ColorSchemes MakeDefaultColorSchemes(TD2EnvParams& env, const std::vector<TD2LevelSource>& views, bool hasSumView);

}  // namespace ventrolo
