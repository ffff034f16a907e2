#include "filters/register_filters.h"

#include "editor/molecule/mol_handler.h"
#include "filters/cdx/cdx_filter.h"
#include "filters/chm/chm_filter.h"
#include "filters/framework/filter_list.h"
#include "filters/framework/vt2_filter.h"
#include "filters/metafile/metafile_filter.h"
#include "filters/pdf/pdf_filter.h"
#include "filters/picture/picture_filters.h"
#include "filters/report_v1/report_filter.h"
#include "filters/skc/skc_filter.h"
#include "filters/structure/cml_filter.h"
#include "filters/structure/mol_filters.h"
#include "filters/structure/mst_filter.h"
#include "filters/structure/rxn_filters.h"

namespace ventrolo {

void RegisterFilters(TGrBaseHandler* handler, TMolLocalHandler* localHandler) {
  if (FilterList().Count() > 0) return;
  RegisterFilter(std::make_unique<TVt2Filter>());
  RegisterFilter(std::make_unique<TMolFilterImport>(handler, localHandler));
  RegisterFilter(std::make_unique<TMolFilter2000Export>(handler, localHandler));
  RegisterFilter(std::make_unique<TMolFilter3000>(handler, localHandler));
  RegisterFilter(std::make_unique<TMstFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TRXNFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TRXNFilter3000Export>(handler, localHandler));
  RegisterFilter(std::make_unique<TCMLFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TCDXFilter>(handler));
  RegisterFilter(std::make_unique<TSKCFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TPDFFilter>());
  RegisterFilter(std::make_unique<TPaintbrushFilter>(handler));
  RegisterFilter(std::make_unique<TTiffFilter>(handler));
  RegisterFilter(std::make_unique<TGIFFilter>(handler));
  RegisterFilter(std::make_unique<TWindBitmapFilter>(handler));
  RegisterFilter(std::make_unique<TPNGFilter>(handler));
  RegisterFilter(std::make_unique<TCHMFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TWindMetafileFilter>(handler, localHandler));
  RegisterFilter(std::make_unique<TVentrolo10Filter>(handler));
}

}  // namespace ventrolo
