// The paragraph style: the shared style (kind 5) that carries the paragraph format of formatted text.
// Every paragraph points to one; text objects keep theirs among the picture's shared styles, so equal
// formats are stored once per picture. The lengths are layout units of the text's resolution and do not
// change with the resolution.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "document/styles/graph_style.h"
#include "document/styles/par_format.h"

namespace ventrolo {

class TParStyle : public TGraphStyle {
 public:
  static constexpr std::uint8_t kStyleKind = kStylePar;

  /// Copies the format and normalises it.
  explicit TParStyle(const TParFormat& format);
  /// Kind, format byte and the nine fields, not normalised.
  TParStyle(const TParStyle& source) = default;
  /// The stored form, not normalised (a stored negative spacing stays negative).
  explicit TParStyle(TBaseStream& stream);
  /// The nine values under the key of the user's settings, each with its default; normalised.
  static std::unique_ptr<TParStyle> CreateFromRegistry(std::string_view key);
  void WriteToRegistry(std::string_view key) const;

  /// 17 bytes: the format byte (0), the justification, five 16-bit lengths, the spacing mode, two more.
  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphStyle> Clone() const override { return std::make_unique<TParStyle>(*this); }
  bool IsEqual(const TGraphStyle& other) const override;
  int Compare(const TGraphStyle& other) const override;

  const TParFormat& Format() const { return format_; }

 private:
  TParFormat format_;
};

/// Left and right indents and the spacing at least 0, the first line never left of the left edge.
void NormaliseParFormat(TParFormat& format);

}  // namespace ventrolo
