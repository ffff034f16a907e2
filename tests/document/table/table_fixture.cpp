#include "table_fixture.h"

#include "base/stream.h"
#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/document_page.h"
#include "document/pages/picture.h"
#include "document/register_document.h"

namespace ventrolo::test {
namespace {

std::unique_ptr<TGraphObject> LoadTagBox(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<TTagBox>(stream, &owner);
}

}  // namespace

TTagBox::TTagBox(TPicture& owner, TRRect rect, std::int32_t tag) : TRectGraphObject(kGraphRect, &owner), Tag(tag) {
  Rect = rect;
}

TTagBox::TTagBox(TBaseStream& stream, TPicture* owner) : TRectGraphObject(stream, owner), Tag(stream.ReadLong()) {}

void TTagBox::Store(TBaseStream& stream) const {
  TRectGraphObject::Store(stream);
  stream.WriteLong(Tag);
}

void RegisterTableTestKinds() {
  FreeGraphRegistry();
  RegisterDocument();
  RegisterGraphObjectClass(kGraphRect, LoadTagBox);
}

TTableObject& AddTable(TPicture& picture, const TTableSetup& setup) {
  const TRect area = picture.Owner()->GetPage(picture.Owner()->IndexOfPicture(&picture))->GetPrintableRect();
  const float columnWidth = setup.columnWidth > 0
                                ? setup.columnWidth
                                : static_cast<float>(area.Width()) / static_cast<float>(setup.size.Columns);
  const TRRect rect{static_cast<float>(area.Left), static_cast<float>(area.Top),
                    area.Left + columnWidth * static_cast<float>(setup.size.Columns), static_cast<float>(area.Bottom)};
  const TTableStyle tableStyle(setup.table);
  const TCellStyle cellStyle(setup.cell);
  const TPenStyle pen({.Width = 2, .Style = kPenSolid, .Color = 0});
  const TBrushStyle brush({.Kind = kBrushSolid, .Color = 0xFFFFFF});
  const TRRect rows{rect.Left, rect.Top, rect.Right, rect.Top + setup.rowHeight * static_cast<float>(setup.size.Rows)};
  auto table = std::make_unique<TTableObject>(&picture, &cellStyle, &pen, &brush, &tableStyle, setup.size, rows);
  table->Rect = rect;
  if (setup.tagRows) {
    for (std::int32_t i = 0; i < table->RowCount(); ++i) {
      TTableCell& cell = *table->RowAt(i)->CellAt(0);
      cell.AddObject(std::make_unique<TTagBox>(picture, TRRect{0, 0, 40, 20}, i));
    }
  }
  auto& placed = static_cast<TTableObject&>(*picture.Insert(std::move(table)));
  placed.FitToPage(true);
  return placed;
}

std::int32_t TagOf(const TTableRow& row) {
  const TTableCell* cell = row.CellAt(0);
  const auto* box = cell ? dynamic_cast<const TTagBox*>(cell->FirstObject()) : nullptr;
  return box ? box->Tag : -1;
}

std::vector<std::int32_t> RowTags(const TGraphDocument& document) {
  std::vector<std::int32_t> tags;
  for (std::int32_t page = 0; page < document.PageCount(); ++page) {
    const TPicture& picture = *document.GetPagePicture(page);
    std::vector<const TTableObject*> parts;
    for (const TGraphObject* object : picture.Objects()) {
      if (const auto* part = dynamic_cast<const TTableObject*>(object)) parts.push_back(part);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const TTableObject* a, const TTableObject* b) { return a->PartNumber < b->PartNumber; });
    for (const TTableObject* part : parts) {
      for (const TTableRow* row : part->Rows) {
        if (!row->HeaderCopy) tags.push_back(TagOf(*row));
      }
    }
  }
  return tags;
}

}  // namespace ventrolo::test
