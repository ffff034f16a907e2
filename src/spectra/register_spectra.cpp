#include "spectra/register_spectra.h"

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "spectra/atom_labels.h"
#include "spectra/curve_markers.h"
#include "spectra/curve_peak_objects.h"
#include "spectra/doc_layers.h"
#include "spectra/nuclei.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/spec_graph_object.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo {

void RegisterSpectra() {
  RegisterGraphObjectClass(kGraphSpectrum, TGraphSpectrum::LoadSpectrum);
  RegisterGraphObjectClass(kGraphSpectrumNodes, TGraphSpectrum::LoadSpectrum);
  RegisterGraphObjectClass(kGraphSpectrum2D, TD2GraphSpectrum::LoadSpectrum);
  if (SpCurveDrawers().IsEmpty()) RegisterSpCurveDrawers();
  InitAllNuclei();
  RegisterCurveObjects();
}

void FreeSpectra() {
  FreeSpCurveDrawers();
  FreeAllNuclei();
  FreeDefaultLayerInfoMap();
  FreeAtomLabelLibrary();
}

}  // namespace ventrolo
