#include "document/styles/style_defaults.h"

#include "base/numbers.h"

namespace ventrolo {
namespace {

constexpr double kMillimetresPerInch = 25.4;

}  // namespace

std::int32_t DefaultShadowOffset(std::int32_t resolution) { return TrueRound(resolution / kMillimetresPerInch); }

}  // namespace ventrolo
