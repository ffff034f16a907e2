#include "store/docman/internal_document.h"

namespace ventrolo {

const TSDocClass& TSDocBaseInternalDocument::StaticClass() {
  return SDocClassOf<TSDocBaseInternalDocument, TSDocObject>("TSDocBaseInternalDocument");
}

const TSDocClass& TSDocBaseInternalStorage::StaticClass() {
  return SDocClassOf<TSDocBaseInternalStorage, TSDocStorage>("TSDocBaseInternalStorage");
}

TSDocBaseInternalStorage::~TSDocBaseInternalStorage() {
  Close();
  AttachedObject.reset();
}

bool TSDocBaseInternalStorage::Close() {
  const bool closed = TSDocStorage::Close();
  AttachedFlag = 0;
  return closed;
}

void RegisterInternalDocumentClasses() {
  RegisterSDocClass(TSDocBaseInternalDocument::StaticClass());
  RegisterSDocClass(TSDocBaseInternalStorage::StaticClass());
}

}  // namespace ventrolo
