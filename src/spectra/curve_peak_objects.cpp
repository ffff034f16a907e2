#include "spectra/curve_peak_objects.h"

namespace ventrolo {

float ConvertUnits(const IUnitConverter* converter, std::uint8_t fromUnit, std::uint8_t toUnit, float value) {
  if (fromUnit == toUnit || !converter) return value;
  const float common = converter->ToCommonUnits(fromUnit, value);
  return converter->FromCommonUnits(toUnit, common);
}

const TSDocClass& TSDocCurveObject::StaticClass() {
  return SDocClassOf<TSDocCurveObject, TSDocObject>("TSDocCurveObject");
}

void TSDocCurveObject::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddInt32("ID", &TSDocCurveObject::ID);
}

TSDocCurveObject::~TSDocCurveObject() {
  DestroyObject();
  Destroy();
}

const TSDocClass& TCurveBasePeakObject::StaticClass() {
  return SDocClassOf<TCurveBasePeakObject, TSDocCurveObject>("TCurveBasePeakObject");
}

void TCurveBasePeakObject::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddInt32("PeakIndex", &TCurveBasePeakObject::PeakIndex);
  info.AddSingle("PeakOffset", &TCurveBasePeakObject::PeakOffset);
  info.AddSingle("PeakHeight", &TCurveBasePeakObject::PeakHeight);
}

TCurveBasePeakObject::~TCurveBasePeakObject() {
  DestroyObject();
  Destroy();
}

const TSDocClass& TBaseCurveFitInfo::StaticClass() {
  return SDocClassOf<TBaseCurveFitInfo, TSDocObject>("TBaseCurveFitInfo");
}

void TBaseCurveFitInfo::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddByte("FuncType", &TBaseCurveFitInfo::FuncType);
  info.AddFloat80Vector("Params", &TBaseCurveFitInfo::Params, true);
}

TBaseCurveFitInfo::~TBaseCurveFitInfo() {
  DestroyObject();
  Destroy();
}

const TSDocClass& TCurveBasePeakInfo::StaticClass() {
  return SDocClassOf<TCurveBasePeakInfo, TCurveBasePeakObject>("TCurveBasePeakInfo");
}

void TCurveBasePeakInfo::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddByte("PeakFitUnits", &TCurveBasePeakInfo::PeakFitUnits);
  // Stored as not owning; the fit still goes with the peak, since the reference releases its target.
  info.AddReference("PeakFitInfoLink", TBaseCurveFitInfo::StaticClass(), &TCurveBasePeakInfo::PeakFitInfoLink, true);
}

TCurveBasePeakInfo::~TCurveBasePeakInfo() {
  DestroyObject();
  Destroy();
}

const TSDocClass& TPeakInfo::StaticClass() { return SDocClassOf<TPeakInfo, TCurveBasePeakInfo>("TPeakInfo"); }

TPeakInfo::~TPeakInfo() {
  DestroyObject();
  Destroy();
}

const TSDocClass& TSDocDBInternalDocument::StaticClass() {
  return SDocClassOf<TSDocDBInternalDocument, TSDocBaseInternalDocument>("TSDocDBInternalDocument");
}

void TSDocDBInternalDocument::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddReference("GeneralParams", TSDocBaseParameters::StaticClass(), &TSDocDBInternalDocument::GeneralParams, true,
                    true);
  info.AddReference("SpecParams", TSDocBaseParameters::StaticClass(), &TSDocDBInternalDocument::SpecParams, true, true);
}

TSDocDBInternalDocument::~TSDocDBInternalDocument() {
  DestroyObject();
  Destroy();
}

void RegisterCurveObjects() {
  RegisterSDocClass(TCurveBasePeakObject::StaticClass());
  RegisterSDocClass(TCurveBasePeakInfo::StaticClass());
  RegisterSDocClass(TBaseCurveFitInfo::StaticClass());
  RegisterSDocClass(TPeakInfo::StaticClass());
  RegisterSDocClass(TSDocDBInternalDocument::StaticClass());
}

}  // namespace ventrolo
