// A writer of JCAMP-DX test files from known curves, in each of the standard's data forms, so that the reader
// is held against data whose every point is known.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ventrolo::test {

enum class JcampForm { Affn, Sqz, Dif, DifDup };

struct JcampCurve {
  std::string title = "test spectrum";
  std::string dataType = "INFRARED SPECTRUM";
  std::string xUnits = "1/CM";
  std::string yUnits = "ABSORBANCE";
  double firstX = 0;
  double lastX = 1;
  double yFactor = 1;
  /// Ordinates in units of yFactor.
  std::vector<std::int64_t> y;
};

/// One block with ##XYDATA=(X++(Y..Y)) in the form, 10 ordinates a line.
std::string WriteJcampXYData(const JcampCurve& curve, JcampForm form);
/// One block with the pairs under ##XYPOINTS=(XY..XY), or under ##PEAK TABLE=(XY..XY) with peaks set.
std::string WriteJcampPairs(const JcampCurve& curve, const std::vector<double>& x, bool peaks);

}  // namespace ventrolo::test
