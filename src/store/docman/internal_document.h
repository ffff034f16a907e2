// The document manager's internal document and its storage, as stored classes: the document declares no
// fields of its own; the storage holds an object that its users attach to it and a flag that each close
// clears.
#pragma once

#include <cstdint>
#include <memory>

#include "store/sdoc_storage.h"

namespace ventrolo {

class TSDocBaseInternalDocument : public TSDocObject {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocBaseInternalDocument> Create(TSDocCoreObject* owner) {
    return Make<TSDocBaseInternalDocument>(owner);
  }
  ~TSDocBaseInternalDocument() override {
    DestroyObject();
    Destroy();
  }
};

/// What the attached object is, is for the storage's users to decide.
class TAttachedObject {
 public:
  virtual ~TAttachedObject() = default;
};

class TSDocBaseInternalStorage : public TSDocStorage {
 public:
  static const TSDocClass& StaticClass();
  static void DeclareFields(TSDocObjectInfo& info) { info.SetVersion(1); }
  const TSDocClass& Class() const override { return StaticClass(); }
  static std::unique_ptr<TSDocBaseInternalStorage> Create(TSDocCoreObject* owner) {
    return Make<TSDocBaseInternalStorage>(owner);
  }
  /// The attached object goes after the storage has closed.
  ~TSDocBaseInternalStorage() override;

  bool Close() override;

  std::unique_ptr<TAttachedObject> AttachedObject;
  std::uint8_t AttachedFlag = 0;
};

/// Registers both classes with the store's class factory.
void RegisterInternalDocumentClasses();

}  // namespace ventrolo
