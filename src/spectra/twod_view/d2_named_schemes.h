// The user's colour schemes of 2D maps: for each data set a family of named schemes, one of them current
// (the multi-colour scheme, the two-colour scheme and a smooth variant of each), kept in the settings as
// the protected binary value "ColorSchemes" under "2D NMR\Preferences". A bitmap given no schemes of its
// own takes the current scheme of each family.
//
// Stored forms:
//   family   the map form (block, tag 0 { count: i32; per key in order: key: i32, scheme }) then a value
//            block with an empty header { current key: u8 }
//   set      a value block with an empty header { the collection form of the families }
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "containers/maps.h"
#include "spectra/twod_view/d2_levels.h"

namespace ventrolo {

/// The keys of a family's schemes.
enum D2SchemeKey : std::int32_t {
  kSchemeMultiColour = 0,
  kSchemeTwoColour = 1,
  kSchemeSmoothMultiColour = 2,
  kSchemeSmoothTwoColour = 3,
};

/// What a scheme looks like, as the scheme editors tell them apart.
enum class D2SchemeKind : std::uint8_t { MultiColour = 0, TwoColour = 1, Gradient = 2, TwoPartGradient = 3 };

class TD2NamedColorSchemes : public TObjectMap<std::int32_t, TD2ScaledIntColl> {
 public:
  /// The colour that a smooth scheme passes through between keys of different signs.
  static constexpr TColor kSmoothZeroColor = 0xFFFFFF;

  /// The four schemes, the given one current.
  explicit TD2NamedColorSchemes(std::uint8_t current = kSchemeMultiColour);
  std::unique_ptr<TD2NamedColorSchemes> Clone() const;

  /// None when the current key holds no scheme.
  const TD2ScaledIntColl* CurrentScheme() const { return Get(Current); }
  void SetCurrentScheme(const TD2ScaledIntColl& scheme) { Put(Current, std::make_unique<TD2ScaledIntColl>(scheme)); }
  bool IsSmooth() const { return Current == kSchemeSmoothMultiColour || Current == kSchemeSmoothTwoColour; }
  /// Moves the current key between a base scheme and its smooth variant.
  void SwitchSmooth(bool on);
  /// Makes the smooth variants again from their base schemes.
  void RebuildSmooth();
  /// A colour for every whole percentage between the keys of the scheme.
  static TD2ScaledIntColl BuildSmoothScheme(const TD2ScaledIntColl& scheme);
  static D2SchemeKind SchemeKind(const TD2ScaledIntColl* scheme);

  void Store(TBaseStream& stream) const override;
  void Load(TBaseStream& stream) override;

  std::uint8_t Current = kSchemeMultiColour;

 protected:
  std::unique_ptr<TD2ScaledIntColl> GetObject(TBaseStream& stream) override;
  void PutObject(TBaseStream& stream, const TD2ScaledIntColl* scheme) const override { scheme->Store(stream); }
};

/// A family for each data set.
class TD2ColorSchemesColl {
 public:
  static constexpr int kDefaultFamilies = 10;

  /// Family 0 with the given current key, families 1 to 9 with the two-colour scheme.
  static TD2ColorSchemesColl CreateDefault(std::uint8_t current = kSchemeMultiColour);
  /// The set of the settings; the default set when they hold none or a damaged one.
  static TD2ColorSchemesColl LoadDefault();
  /// Writes the set into the settings.
  void SaveAsDefault() const;

  int Count() const { return static_cast<int>(named_.size()); }
  /// Appends families with the two-colour scheme until the index exists.
  TD2NamedColorSchemes& NamedAt(int index);
  void SetNamedAt(int index, const TD2NamedColorSchemes& family);
  /// The current scheme of each family; a family without one gives an empty scheme.
  TD2ColorSchemes Schemes() const;

  void Store(TBaseStream& stream) const;
  /// A damaged form reports through the stream and leaves the families read before it.
  void Load(TBaseStream& stream);

 private:
  std::vector<std::unique_ptr<TD2NamedColorSchemes>> named_;
};

}  // namespace ventrolo
