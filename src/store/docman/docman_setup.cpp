#include "store/docman/docman_setup.h"

#include "store/docman/exe_filter.h"
#include "store/docman/lmdoc_filter.h"

namespace ventrolo {

std::unique_ptr<TDocManager> MakeProgramDocManager() {
  std::unique_ptr<TDocManager> manager = DocManagerFactory().CreateManager();
  manager->SetDocName("Spectroscopy Document");
  manager->AddFilter(std::make_unique<TLMDocumentFilter>());
  RegisterAll(LoadAllExeFilterParams(), *manager);
  return manager;
}

}  // namespace ventrolo
