#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "commands.h"
#include "document/pages/info_port.h"
#include "document/styles/font_style.h"
#include "json_line.h"
#include "spectra/ruler.h"

namespace ventrolo::probe {

namespace {

constexpr std::int32_t kResolution = 300;
constexpr int kValueDigits = 10;
constexpr double kMaxWidth = 100000;
constexpr double kMaxPoints = 200;

struct RulerRequest {
  std::optional<double> from;
  std::optional<double> to;
  double mode = 0;
  double width = 1200;
  double points = 10;
};

bool ReadValue(std::string_view text, double& value) { return TextToDouble(text, value) && std::isfinite(value); }

std::optional<RulerRequest> ReadRequest(std::span<const std::string_view> args, std::string& error) {
  RulerRequest request;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      error = "a value is missing after " + std::string(args[i]);
      return std::nullopt;
    }
    double value = 0;
    if (!ReadValue(args[i + 1], value)) {
      error = "not a number: " + std::string(args[i + 1]);
      return std::nullopt;
    }
    const std::string_view name = args[i];
    if (name == "--from") {
      request.from = value;
    } else if (name == "--to") {
      request.to = value;
    } else if (name == "--mode") {
      request.mode = value;
    } else if (name == "--width") {
      request.width = value;
    } else if (name == "--font") {
      request.points = value;
    } else {
      error = "unknown option " + std::string(name);
      return std::nullopt;
    }
  }
  if (!request.from || !request.to) {
    error = "--from and --to are needed";
    return std::nullopt;
  }
  if (request.mode != 0 && request.mode != 1 && request.mode != 2) {
    error = "the mode is 0, 1 or 2";
    return std::nullopt;
  }
  if (request.width < 1 || request.width > kMaxWidth || request.points < 1 || request.points > kMaxPoints) {
    error = "the width is 1 to 100000 pixels and the font 1 to 200 points";
    return std::nullopt;
  }
  return request;
}

}  // namespace

int SpectrumRuler(std::span<const std::string_view> args) {
  std::string error;
  const std::optional<RulerRequest> request = ReadRequest(args, error);
  if (!request) return Fail(error);

  const TGrFontInfo font{.Size = TrueRound(request->points * 2), .Style = 0, .Color = 0, .Name = "Arial"};
  TGraphInfoPort port(kResolution);
  port.Font().SetInfo(font);
  const TFontStyle style(font, kResolution);
  TSpRuller ruler(kRulerHorizontal | kRulerXLeftwards);
  ruler.SetXRange(static_cast<float>(*request->from), static_cast<float>(*request->to));
  ruler.XExpMode = static_cast<std::uint8_t>(request->mode);
  // The area is tall enough for the ruler, and the plot as wide as asked.
  TRRect area{0, 0, static_cast<float>(request->width), static_cast<float>(8 * style.GetHeight())};
  ruler.AdjustPlotRect(area, &style);
  ruler.SetPlotRect(area);
  TSpRuller::TTickPlan x, y;
  ruler.PlanTicks(port, x, y);

  std::vector<JsonLine> ticks;
  for (const TSpRuller::TTick& tick : x.Ticks) {
    JsonLine line;
    line.Number("value", tick.Value, kValueDigits).Int("x", tick.Position).Int("length", tick.Length);
    if (!tick.Number.empty()) line.Text("number", tick.Number);
    ticks.push_back(line);
  }
  const std::string line = JsonLine()
                               .Number("from", ruler.XFrom, kValueDigits)
                               .Number("to", ruler.XTo, kValueDigits)
                               .Number("step", x.Step.Step, kValueDigits)
                               .Int("decimals", x.Step.Decimals)
                               .Text("exponent", ruler.XExpLabel)
                               .Array("ticks", ticks)
                               .Finish();
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

}  // namespace ventrolo::probe
