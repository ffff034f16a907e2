#include "store/register_store.h"

#include "base/stream_types.h"
#include "store/data_model.h"
#include "store/doc_kinds.h"
#include "store/docman/internal_document.h"
#include "store/hole_stream.h"
#include "store/lmdoc/lm_doc_objects.h"
#include "store/param_tree.h"
#include "store/sdoc_file_provider.h"
#include "store/sdoc_parameters.h"

namespace ventrolo {

void RegisterStore() {
  RegisterOwnerID(THoleStream::kHoleListOwner);
  for (const TSDocClass* sdocClass :
       {&TSDocFieldsContainer::StaticClass(), &TSDocReference::StaticClass(), &TSDocObjectsContainer::StaticClass(),
        &TSLinksChildsContainer::StaticClass(), &TSDocObserver::StaticClass(), &TSDocStorage::StaticClass(),
        &TSDocExternalReference::StaticClass(), &TSDocParameterVariant::StaticClass(), &TSDocParameter::StaticClass(),
        &TSDocBaseParameters::StaticClass(), &TTempSDocBaseDocument::StaticClass()}) {
    RegisterSDocClass(*sdocClass);
  }
  SDocProvidersManager().RegisterProvider(TSDocFileProvider::ProviderClass());
  if (!FindStreamType(TStreamObject::kTypeId))
    RegisterStreamClass<TStreamObject>(TStreamObject::kTypeId, "TStreamObject");
  RegisterParamTreeClasses();
  RegisterInternalDocumentClasses();
  ShortDateFormat();
  RegisterLMDocClasses();
  ClearDataSourceClasses();
  RegisterDataSourceClass("TBaseDataSource");
}

}  // namespace ventrolo
