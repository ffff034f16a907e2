#include "metafile_sample.h"

#include <gtest/gtest.h>

#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/poly_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/par_format.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "exchange_sample.h"
#include "filters/framework/import_text.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {
namespace {

constexpr std::string_view kPyranMolfile =
    "pyran\n  test\n\n"
    "  6  6  0  0  0  0  0  0  0  0999 V2000\n"
    "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000    1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -1.2990   -0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    0.0000   -1.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2990   -0.7500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\n  2  3  1  0\n  3  4  2  0\n  4  5  1  0\n  5  6  1  0\n  6  1  1  0\nM  END\n";

}  // namespace

std::unique_ptr<TGraphDocument> SampleDocument() {
  RegisterDrawingKinds();
  auto document = TGraphDocument::CreateNamed(std::string("sample.vt2"));
  TPicture& page = *document->CurrentPicture();
  AddMolecule(page, kPyranMolfile, 400, 400);
  const TPenStyle pen(TGrPenInfo{4, kPenSolid, 0});
  const TBrushStyle blue(TGrBrushInfo{kBrushSolid, 0xCC6633, 0, 0, 0});
  const TBrushStyle yellow(TGrBrushInfo{kBrushSolid, 0x33CCFF, 0, 0, 0});
  TArrowHeads heads;
  heads.EndHead = kHeadFull | kHeadFilled;
  heads.HeadLength = 12;
  heads.HeadWidth = 4;
  const TArrowStyle arrow(heads, page.Resolution());
  const TArrowStyle plain(TArrowHeads{}, page.Resolution());
  page.Insert(std::make_unique<TDrawLine>(&page, 150, 900, 650, 900, &pen, &plain));
  page.Insert(std::make_unique<TDrawLine>(&page, 750, 500, 1150, 500, &pen, &arrow));
  page.Insert(std::make_unique<TDrawRect>(&page, 1250, 300, 1550, 550, &pen, &blue));
  page.Insert(std::make_unique<TDrawEllipse>(&page, 1250, 650, 1550, 850, &pen, &yellow));
  const TRPoint triangle[] = {{1700, 850}, {1850, 550}, {2000, 850}};
  page.Insert(std::make_unique<TDrawPolygon>(&page, triangle, &pen, &blue));
  TGrFontInfo font{24, 0, 0, "Arial"};
  TParFormat paragraph = DefaultParRecord();
  page.Insert(std::make_unique<TDrawRoundRect>(&page, 2100, 300, 2400, 500, 0.2f, &pen, &yellow));
  page.Insert(std::make_unique<TDrawArc>(&page, 2100, 600, 2400, 900, 2400, 750, 2250, 600, &pen, &plain));
  page.Insert(CreateTextObjectFromString(page, "Pyran, then on", {150, 1000, 1500, 1100}, font, false, &paragraph));
  return document;
}

std::map<std::uint8_t, int> KindCounts(const TPicture& picture) {
  std::map<std::uint8_t, int> counts;
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i) ++counts[picture.Objects().At(i)->Kind];
  return counts;
}

}  // namespace ventrolo::test
