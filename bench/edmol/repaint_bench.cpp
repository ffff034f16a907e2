// The full repaint of a 5,000-atom structure through the drawing port, against a bare QPainter that draws the
// same bond lines and label texts with the same pen, font and antialiasing: the port and the molecule's own
// drawing may cost at most three times as much.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "chem/elements/element_table.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/register_edmol.h"
#include "graphics/qt_raster_image.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"

namespace ventrolo {
namespace {

constexpr float kBond = 60.0f;
constexpr int kPerRow = 50;
/// Page units per pixel: the drawing at a quarter of print resolution, as on a screen at 75 % zoom.
constexpr int kUnitsPerPixel = 4;
constexpr int kPageResolution = 300;

/// A honeycomb of carbons with a nitrogen at every 10th and an oxygen at every 25th place.
struct TRepaintScene {
  TRepaintScene() : picture(nullptr, kPageResolution) {
    static const bool registered = [] {
      RegisterChemElements();
      RegisterDocument();
      RegisterEdMol();
      return true;
    }();
    (void)registered;
    const int n = 5000;
    std::vector<TEdAtom*> above;
    for (int r = 0; r * kPerRow < n; ++r) {
      std::vector<TEdAtom*> row;
      for (int i = 0; i < kPerRow && r * kPerRow + i < n; ++i) {
        const int k = r * kPerRow + i;
        const float x = 100.0f + static_cast<float>(i) * kBond * 0.866f;
        const float y = 100.0f + static_cast<float>(r) * kBond * 1.5f + ((i + r) % 2 == 0 ? 0.0f : kBond * 0.5f);
        const TElement* element = FindElement(k % 25 == 0 ? "O" : k % 10 == 0 ? "N" : "C", true);
        TEdAtom* atom = AddEdAtom(picture, element, mol, x, y, 0, 1);
        mol = atom->Owner;
        if (!row.empty()) AddEdSingleBond(row.back(), atom, 1);
        if (r > 0 && (i + r) % 2 == 0 && i < static_cast<int>(above.size())) AddEdSingleBond(above[i], atom, 1);
        row.push_back(atom);
      }
      above = std::move(row);
    }
    mol->RefreshAtoms();
    mol->PlaceDoubleBonds();
    const TRect bounds = mol->GetBoundsRect();
    width = (bounds.Right + 100) / kUnitsPerPixel;
    height = (bounds.Bottom + 100) / kUnitsPerPixel;
  }

  TPicture picture;
  TEdMol* mol = nullptr;
  int width = 0;
  int height = 0;
};

TRepaintScene& Scene() {
  static TRepaintScene scene;
  return scene;
}

void BM_RepaintThroughPort(benchmark::State& state) {
  TRepaintScene& scene = Scene();
  TRasterImage image(scene.width, scene.height);
  auto dc = CreateRasterContext(image, kPageResolution / kUnitsPerPixel);
  dc->SetMapping({.WindowExt = {kUnitsPerPixel, kUnitsPerPixel}, .ViewportExt = {1, 1}});
  TDCPort port;
  port.BeginDraw(dc.get());
  port.SetResolution(kPageResolution);
  for (auto _ : state) scene.mol->Paint(port);
  port.EndDraw();
}
BENCHMARK(BM_RepaintThroughPort)->Unit(benchmark::kMillisecond);

void BM_RepaintBareQPainter(benchmark::State& state) {
  TRepaintScene& scene = Scene();
  // What the molecule draws: a line per bond from atom to atom (cut short at labels, as drawn) and the
  // label text of every atom that shows one, with the bonds' pen and the labels' font.
  std::vector<QLineF> lines;
  for (const TEdBond* bond : scene.mol->Bonds()) {
    lines.emplace_back(bond->Atom1->X, bond->Atom1->Y, bond->Atom2->X, bond->Atom2->Y);
  }
  struct Label {
    QPointF at;
    QString text;
  };
  std::vector<Label> labels;
  for (const TEdAtom* atom : scene.mol->Atoms()) {
    if (atom->LabelEmpty) continue;
    const std::string text = atom->IsCarbon() ? "C" : atom->Element->Symbol + "H";
    labels.push_back({QPointF(atom->LabelRect.Left, atom->LabelRect.Bottom), QString::fromLatin1(text.c_str())});
  }
  const TGrFontInfo font = scene.mol->Atoms().At(0)->Style().SymbolFont->Info();
  TRasterImage image(scene.width, scene.height);
  QImage& target = image.Impl().image;
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(1.0 / kUnitsPerPixel, 1.0 / kUnitsPerPixel);
  QFont qfont("Liberation Sans");
  qfont.setPixelSize(font.Size * kPageResolution / 144);
  painter.setFont(qfont);
  for (auto _ : state) {
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QLineF& line : lines) painter.drawLine(line);
    painter.setPen(Qt::black);
    for (const Label& label : labels) painter.drawText(label.at, label.text);
  }
}
BENCHMARK(BM_RepaintBareQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
