#include "chem/stereo/stereo_switches.h"

namespace ventrolo {

TStereoSwitches& StereoSwitches() {
  static TStereoSwitches switches;
  return switches;
}

TStereoOptions& DefaultStereoOptions() {
  static TStereoOptions options;
  return options;
}

}  // namespace ventrolo
