#include "ports/port/view_prefs.h"

namespace ventrolo {

TViewPref& ViewPref() {
  static TViewPref preferences;
  return preferences;
}

}  // namespace ventrolo
