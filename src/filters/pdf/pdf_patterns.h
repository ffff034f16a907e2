// Hatched fills in a PDF page: one uncoloured tiling pattern for each hatch style that the page uses, a
// cell of 32 by 32 with the hatch's lines; the colour is given where the pattern fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/base_object.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TPDFProcessor;

class TPDFPatternItem : public TBaseObject {
 public:
  explicit TPDFPatternItem(std::uint8_t hatch) : Hatch(hatch) {}

  /// The pattern object and its resources object.
  void Write(TPDFProcessor& processor);

  std::int32_t ObjectNumber = 0;
  /// "/P" and the object number, once written.
  std::string Name;
  std::uint8_t Hatch;
};

/// The page's patterns, one for each hatch, in hatch order.
class TPDFPatternsColl : public TBaseObject {
 public:
  TPDFPatternItem* FindPattern(const TGrBrushInfo& brush) const;
  TPDFPatternItem* AddPattern(const TGrBrushInfo& brush);
  const std::vector<std::unique_ptr<TPDFPatternItem>>& Items() const { return items_; }

 private:
  std::vector<std::unique_ptr<TPDFPatternItem>> items_;
};

}  // namespace ventrolo
