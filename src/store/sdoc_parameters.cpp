#include "store/sdoc_parameters.h"

namespace ventrolo {

const TSDocClass& TSDocParameterVariant::StaticClass() {
  return SDocClassOf<TSDocParameterVariant, TSDocFieldObject>("TSDocParameterVariant");
}

void TSDocParameterVariant::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddByte("DataType", &TSDocParameterVariant::DataType);
  info.AddInt32("IntValue", &TSDocParameterVariant::IntValue);
  info.AddDouble("FloatValue", &TSDocParameterVariant::FloatValue);
  info.AddString("StringValue", &TSDocParameterVariant::StringValue);
}

const TSDocClass& TSDocParameter::StaticClass() { return SDocClassOf<TSDocParameter, TSDocObject>("TSDocParameter"); }

void TSDocParameter::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddString("Name", &TSDocParameter::Name);
  info.AddFieldObject("Variant", &TSDocParameter::Variant, false);
}

const TSDocClass& TSDocBaseParameters::StaticClass() {
  return SDocClassOf<TSDocBaseParameters, TSDocObject>("TSDocBaseParameters");
}

void TSDocBaseParameters::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddObjectsContainer("ParamsList", &TSDocBaseParameters::ParamsList, true);
}

const TSDocClass& TTempSDocBaseDocument::StaticClass() {
  return SDocClassOf<TTempSDocBaseDocument, TSDocObject>("TTempSDocBaseDocument");
}

void TTempSDocBaseDocument::DeclareFields(TSDocObjectInfo& info) {
  info.SetVersion(1);
  info.AddReference("Params", TSDocBaseParameters::StaticClass(), &TTempSDocBaseDocument::Params, true, true);
}

}  // namespace ventrolo

namespace ventrolo {

std::unique_ptr<TStreamObject> TStreamObject::Load(TBaseStream& stream) {
  return std::make_unique<TStreamObject>(SDocReadObject(nullptr, nullptr, stream));
}

void TStreamObject::Store(TBaseStream& stream) const { SDocWriteObject(nullptr, Object.get(), stream); }

}  // namespace ventrolo
