// The hyperlink options of a page: default link colours, two optional links, two optional bitmap objects
// and a few values, kept for the dialogs and the viewer that follow links.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/base_object.h"
#include "graphics/colors.h"

namespace ventrolo {

class TBaseStream;
class TGraphDocument;
class TGraphObject;
class THTLink;
class TPicture;

/// The flags of the stored options.
enum THTPageOptionsFlags : std::uint8_t {
  kOptionsFlagA = 0x02,
  kOptionsLink1 = 0x10,
  kOptionsText = 0x20,
  kOptionsColors = 0x40,
  kOptionsExtension = 0x80,
};
enum THTPageOptionsExtension : std::uint8_t {
  kOptionsFlagB = 0x01,
  kOptionsValue3 = 0x02,
  kOptionsBitmap1 = 0x04,
  kOptionsBitmap2 = 0x08,
  kOptionsLink2 = 0x10,
};

/// The profile keys (section "VENTRO") of the defaults of new options.
inline constexpr std::string_view kOptionsColor1Key = "HTLinkColor";
inline constexpr std::string_view kOptionsColor2Key = "HTVisitedColor";
inline constexpr std::string_view kOptionsValue2Key = "HTValue2";
inline constexpr std::string_view kOptionsValue3Key = "HTValue3";

class THTPageOptions : public TBaseObject {
 public:
  /// The defaults, with the colours and two values from the profile.
  explicit THTPageOptions(TGraphDocument* owner);
  THTPageOptions(const THTPageOptions& source, TGraphDocument* owner);
  /// Reads the stored options; absent parts take the fixed defaults. Raises EFail on a broken stream.
  THTPageOptions(TBaseStream& stream, TGraphDocument* owner);
  ~THTPageOptions() override;
  THTPageOptions& operator=(const THTPageOptions&) = delete;

  void Assign(const THTPageOptions& source);
  void Store(TBaseStream& stream) const;
  void SetText(std::optional<std::string> text) { Text = std::move(text); }
  /// Update on each bitmap object, once the document's bitmaps are loaded.
  void UpdateBitmaps();
  /// Writes the colours and the two values back to the profile.
  void SaveDefaults() const;

  const THTLink* Link1() const { return link1_.get(); }
  const THTLink* Link2() const { return link2_.get(); }
  void SetLink1(const THTLink* link);
  void SetLink2(const THTLink* link);
  TGraphObject* Bitmap1() const { return bitmap1_.get(); }
  TGraphObject* Bitmap2() const { return bitmap2_.get(); }
  /// Gives the options a bitmap object made for their own picture (or null).
  void SetBitmap1(std::unique_ptr<TGraphObject> bitmap);
  void SetBitmap2(std::unique_ptr<TGraphObject> bitmap);
  TPicture& Picture() const { return *picture_; }

  bool PageFlagA = false;
  bool PageFlagB = false;
  /// Stored as 16 bits each.
  std::int32_t Value1 = -3;
  std::int32_t Value2 = 10;
  std::uint8_t ByteOption = 0;
  std::optional<std::string> Text;
  TColor Color1 = 0xFFFFFF;
  TColor Color2 = 0x00FFFF;
  std::int32_t Value3 = 0;

 private:
  std::unique_ptr<TPicture> picture_;
  std::unique_ptr<THTLink> link1_;
  std::unique_ptr<THTLink> link2_;
  std::unique_ptr<TGraphObject> bitmap1_;
  std::unique_ptr<TGraphObject> bitmap2_;
};

}  // namespace ventrolo
