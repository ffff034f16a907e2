// What the table tests share: a tagged box to put into cells (registered as the rectangle kind), a document
// with one page, and a table built on it whose rows carry their number in their first cell.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/objects/graph_object.h"
#include "document/pages/graph_document.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/table_style.h"
#include "document/table/table_object.h"

namespace ventrolo::test {

/// A rectangle that carries a number through copies and the stored form.
class TTagBox : public TRectGraphObject {
 public:
  TTagBox(TPicture& owner, TRRect rect, std::int32_t tag);
  TTagBox(const TTagBox& source, TPicture* owner) : TRectGraphObject(source, owner), Tag(source.Tag) {}
  TTagBox(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override {
    return std::make_unique<TTagBox>(*this, &owner);
  }

  std::int32_t Tag;
};

/// The document's kinds and the tagged box.
void RegisterTableTestKinds();

struct TTableSetup {
  TTableStyleData table = {.UseHeader = 1, .Protect = 0, .Move2Right = 0, .Move2Next = 1, .RowsAlign = 0};
  TCellStyleData cell = {.Align = 0x11, .Fit = kCellFitNone};
  TTableSize size = {3, 4};
  float rowHeight = 60;
  /// 0: the columns share the width of the printable area.
  float columnWidth = 0;
  /// A tagged box with the row's number in every row's first cell.
  bool tagRows = true;
};

/// A table at the top-left corner of the page's printable area, its frame the area's height, laid out.
TTableObject& AddTable(TPicture& picture, const TTableSetup& setup);

/// The tag of every row's first cell over all parts of the table in page order, header copies left out.
std::vector<std::int32_t> RowTags(const TGraphDocument& document);

std::int32_t TagOf(const TTableRow& row);

}  // namespace ventrolo::test
