// Objects of the structured document store that describe the peaks found on a spectrum curve, the fitted
// shape of a peak and the internal document of a database record with its two parameter blocks. Each
// declares its fields by name at field-format version 1; RegisterCurveObjects enters them in the store's
// class registry so that documents holding them open.
#pragma once

#include <cstdint>
#include <memory>
#include <numbers>

#include "store/docman/internal_document.h"
#include "store/float_vectors.h"
#include "store/sdoc_object.h"
#include "store/sdoc_parameters.h"

namespace ventrolo {

/// Converts positions between a unit and the common unit of a curve.
class IUnitConverter {
 public:
  virtual float ToCommonUnits(std::uint8_t unit, float value) const = 0;
  virtual float FromCommonUnits(std::uint8_t unit, float value) const = 0;

 protected:
  ~IUnitConverter() = default;
};

/// The value in another unit; the same unit asks no converter, and none leaves the value as it is.
float ConvertUnits(const IUnitConverter* converter, std::uint8_t fromUnit, std::uint8_t toUnit, float value);

inline constexpr long double kFitLn2 = std::numbers::ln2_v<long double>;

/// The base of the curve objects; not registered.
class TSDocCurveObject : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocCurveObject> Create(TSDocCoreObject* owner) { return Make<TSDocCurveObject>(owner); }
  ~TSDocCurveObject() override;

  std::int32_t ID = 0;
};

class TCurveBasePeakObject : public TSDocCurveObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TCurveBasePeakObject> Create(TSDocCoreObject* owner) {
    return Make<TCurveBasePeakObject>(owner);
  }
  ~TCurveBasePeakObject() override;

  std::int32_t PeakIndex = 0;
  float PeakOffset = 0;
  float PeakHeight = 0;
};

/// The fitted shape of a peak: the kind of its function and the function's parameters.
class TBaseCurveFitInfo : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TBaseCurveFitInfo> Create(TSDocCoreObject* owner) { return Make<TBaseCurveFitInfo>(owner); }
  ~TBaseCurveFitInfo() override;

  std::uint8_t FuncType = 0;
  std::unique_ptr<TExtendedVector> Params;
};

class TCurveBasePeakInfo : public TCurveBasePeakObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TCurveBasePeakInfo> Create(TSDocCoreObject* owner) { return Make<TCurveBasePeakInfo>(owner); }
  ~TCurveBasePeakInfo() override;

  /// No value in this class.
  virtual float GetValue() const { return -1.0f; }
  virtual std::int32_t GetIndex() const { return PeakIndex; }
  /// The stored position unchanged in this class.
  virtual float GetPosition(std::uint8_t /*unit*/, const IUnitConverter* /*converter*/) const { return PeakOffset; }

  std::uint8_t PeakFitUnits = 0;
  /// The fitted shape, released with the peak.
  std::unique_ptr<TSDocReference> PeakFitInfoLink;
};

class TPeakInfo : public TCurveBasePeakInfo {
 public:
  /// The unit in which the position is stored.
  static constexpr std::uint8_t kStoredUnit = 1;

  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TPeakInfo> Create(TSDocCoreObject* owner) { return Make<TPeakInfo>(owner); }
  ~TPeakInfo() override;

  float GetPosition(std::uint8_t unit, const IUnitConverter* converter) const override {
    return ConvertUnits(converter, kStoredUnit, unit, PeakOffset);
  }
};

/// The internal document of a database record: its general and its spectrum parameters.
class TSDocDBInternalDocument : public TSDocBaseInternalDocument {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocDBInternalDocument> Create(TSDocCoreObject* owner) {
    return Make<TSDocDBInternalDocument>(owner);
  }
  ~TSDocDBInternalDocument() override;

  std::unique_ptr<TSDocReference> GeneralParams;
  std::unique_ptr<TSDocReference> SpecParams;
};

void RegisterCurveObjects();

}  // namespace ventrolo
