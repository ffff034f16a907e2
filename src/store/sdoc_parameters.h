// Named parameters of stored documents: a name and a value that is an integer, a float or a text, and
// the lists that hold them. All are declared to the store and need no stream code of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "store/sdoc_storage.h"

namespace ventrolo {

class TSDocParameterVariant : public TSDocFieldObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocParameterVariant> Create(TSDocCoreObject* owner) {
    return Make<TSDocParameterVariant>(owner);
  }
  ~TSDocParameterVariant() override { Destroy(); }

  /// Which of the value fields is meant; the store only keeps the byte.
  std::uint8_t DataType = 0;
  std::int32_t IntValue = 0;
  double FloatValue = 0.0;
  std::string StringValue;
};

class TSDocParameter : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocParameter> Create(TSDocCoreObject* owner) { return Make<TSDocParameter>(owner); }
  ~TSDocParameter() override {
    DestroyObject();
    Destroy();
  }

  std::string Name;
  std::unique_ptr<TSDocParameterVariant> Variant;
};

class TSDocBaseParameters : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocBaseParameters> Create(TSDocCoreObject* owner) {
    return Make<TSDocBaseParameters>(owner);
  }
  ~TSDocBaseParameters() override {
    DestroyObject();
    Destroy();
  }

  std::unique_ptr<TSDocObjectsContainer> ParamsList;
};

/// A document that owns one parameter list through its "Params" reference.
class TTempSDocBaseDocument : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info);
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TTempSDocBaseDocument> Create(TSDocCoreObject* owner) {
    return Make<TTempSDocBaseDocument>(owner);
  }
  ~TTempSDocBaseDocument() override {
    DestroyObject();
    Destroy();
  }

  std::unique_ptr<TSDocReference> Params;
};

}  // namespace ventrolo

namespace ventrolo {

/// Puts one stored object into a base stream as an object of its own type id: the object's class name
/// and object form. It owns the object.
class TStreamObject : public TBaseObject {
 public:
  static constexpr StreamTypeId kTypeId = 101;
  explicit TStreamObject(std::unique_ptr<TSDocCoreObject> object) : Object(std::move(object)) {}
  StreamTypeId ObjectTypeId() const override { return kTypeId; }

  std::unique_ptr<TSDocCoreObject> Object;

  static std::unique_ptr<TStreamObject> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;
};

}  // namespace ventrolo
