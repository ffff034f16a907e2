#include "pdf_sample.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/draw_bitmap.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/macro_editor.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "ports/bitmap/dib.h"
#include "support/drawing_kinds.h"

namespace ventrolo::test {
namespace {

constexpr float kBond = 83.0f;

// A ring of six with one oxygen, and a chain of three with a nitrogen at its end.
void AddStructure(TPicture& picture, float cx, float cy) {
  const TElement* carbon = ElementTable().At(kCarbonPosition);
  const TElement* oxygen = ElementTable().At(ElementIndexOf("O"));
  const TElement* nitrogen = ElementTable().At(ElementIndexOf("N"));
  std::vector<TEdAtom*> ring;
  TEdMol* mol = nullptr;
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
    TEdAtom* atom = AddEdAtom(picture, i == 0 ? oxygen : carbon, mol, cx + kBond * std::cos(angle),
                              cy + kBond * std::sin(angle), 0, 1);
    mol = atom->Owner;
    ring.push_back(atom);
  }
  for (int i = 0; i < 6; ++i) AddEdBond(ring[i], ring[(i + 1) % 6], i == 2 ? 2 : 1, 1);
  TEdAtom* previous = ring[3];
  for (int i = 1; i <= 3; ++i) {
    TEdAtom* atom = AddEdAtom(picture, i == 3 ? nitrogen : carbon, mol, cx - kBond - kBond * 0.866f * i,
                              cy + (i % 2 == 0 ? 0 : -kBond * 0.5f), 0, 1);
    AddEdSingleBond(previous, atom, 1);
    previous = atom;
  }
}

class TTextMaker {
 public:
  TDrawText* Add(TPicture& picture, const TRRect& rect, const std::vector<std::pair<std::string, TGrFontInfo>>& runs) {
    auto object = std::make_unique<TDrawText>(picture, false, *Font(runs.front().second), *par_, rect);
    TMacroEditor editor(object->Text.get(), nullptr);
    for (const auto& [chars, font] : runs) {
      editor.SetInsertFont(Font(font));
      editor.InsertString(chars);
    }
    object->AdoptTextStyles();
    object->Update();
    return static_cast<TDrawText*>(picture.Insert(std::move(object)));
  }

 private:
  TFontStyle* Font(const TGrFontInfo& info) {
    fonts_.push_back(std::make_unique<TFontStyle>(info, 300));
    return fonts_.back().get();
  }
  std::vector<std::unique_ptr<TFontStyle>> fonts_;
  std::unique_ptr<TParStyle> par_ = std::make_unique<TParStyle>(DefaultParRecord());
};

std::unique_ptr<TDib> Gradient() {
  auto dib = TDib::CreateDirect(40, 20, 24);
  for (std::int32_t y = 0; y < 20; ++y) {
    auto row = dib->PictureRow(y);
    for (std::int32_t x = 0; x < 40; ++x) {
      row[static_cast<std::size_t>(3 * x)] = static_cast<std::uint8_t>(6 * x);
      row[static_cast<std::size_t>(3 * x + 1)] = static_cast<std::uint8_t>(12 * y);
      row[static_cast<std::size_t>(3 * x + 2)] = 200;
    }
  }
  return dib;
}

}  // namespace

std::unique_ptr<TGraphDocument> MakeSampleDocument() {
  RegisterDrawingKinds();
  auto document = TGraphDocument::CreateNamed(std::string("sample.vt2"));
  TTextMaker texts;
  const TGrFontInfo arial{24, 0, RGBColor(0, 0, 0), "Arial"};
  const TGrFontInfo symbol{24, 0, RGBColor(0, 0, 160), "Symbol"};
  const TGrFontInfo times{28, kFontBold, RGBColor(120, 0, 0), "Times New Roman"};

  TPicture& first = *document->CurrentPicture();
  AddStructure(first, 900, 500);
  texts.Add(first, {200, 800, 1800, 900},
            {{"Yield of the ", arial}, {"a", symbol}, {"-anomer: 85 % ", arial}, {"D", symbol}});
  const TPenStyle pen(TGrPenInfo{4, kPenSolid, RGBColor(20, 40, 120)});
  const TBrushStyle hatch(TGrBrushInfo{kBrushHatched, RGBColor(0, 120, 0), 4});
  const TBrushStyle cross(TGrBrushInfo{kBrushHatched, RGBColor(160, 0, 0), 2});
  const TBrushStyle fill(TGrBrushInfo{kBrushSolid, RGBColor(200, 225, 250)});
  const TBrushStyle halftone(TGrBrushInfo{kBrushHatched, RGBColor(0, 0, 0), kHatchPattern});
  first.Insert(std::make_unique<TDrawRect>(&first, 200, 1000, 700, 1300, &pen, &hatch));
  first.Insert(std::make_unique<TDrawEllipse>(&first, 800, 1000, 1300, 1300, &pen, &cross));
  first.Insert(std::make_unique<TDrawRect>(&first, 1400, 1000, 1900, 1300, &pen, &fill));
  first.Insert(std::make_unique<TDrawRect>(&first, 800, 1400, 1300, 1600, &pen, &halftone));
  first.Insert(std::make_unique<TDrawBitmap>(&first, 0.0f, Gradient(), TRRect{200, 1400, 600, 1600}));

  TPicture& second = document->AddPage()->Picture();
  texts.Add(second, {200, 200, 2000, 300}, {{"Second page in Times, bold", times}});
  AddStructure(second, 1000, 700);

  TDocumentPage* third = document->AddPage();
  third->Color = RGBColor(255, 250, 220);
  texts.Add(third->Picture(), {200, 200, 2000, 300}, {{"Third page on a coloured sheet", arial}});
  return document;
}

}  // namespace ventrolo::test
