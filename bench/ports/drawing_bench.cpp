// A screenful of structures: 6,000 antialiased bond lines and 1,500 atom labels, through a drawing port and
// through a bare QPainter on the same image, for the cost of the port's layers.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <array>
#include <vector>

#include "graphics/qt_raster_image.h"
#include "graphics/raster_context.h"
#include "ports/port/dc_port.h"

namespace ventrolo {
namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kLines = 6000;
constexpr int kLabels = 1500;
constexpr std::array<std::string_view, 6> kLabelTexts = {"N", "OH", "CH3", "Cl", "NH2", "S"};

struct TScene {
  std::vector<std::array<TPoint, 2>> lines;
  std::vector<TPoint> labels;
};

const TScene& Scene() {
  static const TScene scene = [] {
    TScene s;
    std::uint32_t state = 7;
    auto next = [&](int range) {
      state = state * 1664525u + 1013904223u;
      return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < kLines; ++i) {
      const TPoint from{next(kWidth), next(kHeight)};
      s.lines.push_back({from, TPoint{from.X + next(60) - 30, from.Y + next(60) - 30}});
    }
    for (int i = 0; i < kLabels; ++i) s.labels.push_back({next(kWidth - 40), next(kHeight - 20)});
    return s;
  }();
  return scene;
}

void BM_ThroughPort(benchmark::State& state) {
  TRasterImage image(kWidth, kHeight);
  auto dc = CreateRasterContext(image);
  TDCPort port;
  port.BeginDraw(dc.get());
  port.Pen().SetSolid(1, RGBColor(0, 0, 0));
  port.Font().Define("Arial", 20, 0, RGBColor(0, 0, 160));
  for (auto _ : state) {
    for (const auto& line : Scene().lines) port.Line(line[0].X, line[0].Y, line[1].X, line[1].Y);
    int i = 0;
    for (const TPoint& at : Scene().labels) port.TextOut(at.X, at.Y, kLabelTexts[i++ % kLabelTexts.size()]);
  }
  port.EndDraw();
}
BENCHMARK(BM_ThroughPort)->Unit(benchmark::kMillisecond);

void BM_BareQPainter(benchmark::State& state) {
  TRasterImage image(kWidth, kHeight);
  QImage& target = image.Impl().image;
  QPainter painter(&target);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QFont font("Liberation Sans");
  font.setPixelSize(13);
  painter.setFont(font);
  for (auto _ : state) {
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& line : Scene().lines) {
      painter.drawLine(QPointF(line[0].X + 0.5, line[0].Y + 0.5), QPointF(line[1].X + 0.5, line[1].Y + 0.5));
    }
    painter.setPen(QColor(0, 0, 160));
    int i = 0;
    for (const TPoint& at : Scene().labels) {
      const std::string_view text = kLabelTexts[i++ % kLabelTexts.size()];
      painter.drawText(QPointF(at.X, at.Y + 12), QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
  }
}
BENCHMARK(BM_BareQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventrolo
