#include "document/table/register_tables.h"

#include "document/objects/kind_registry.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "document/styles/table_style.h"
#include "document/table/table_object.h"

namespace ventrolo {
namespace {

std::unique_ptr<TGraphObject> LoadTable(TBaseStream& stream, TPicture& owner) {
  return std::make_unique<TTableObject>(stream, &owner);
}

template <typename S>
std::unique_ptr<TGraphStyle> LoadStyle(TBaseStream& stream) {
  return std::make_unique<S>(stream);
}

}  // namespace

void RegisterTableKinds() {
  RegisterGraphObjectClass(kGraphTable, LoadTable);
  RegisterGraphStyleClass(kStyleCell, LoadStyle<TCellStyle>);
  RegisterGraphStyleClass(kStyleTable, LoadStyle<TTableStyle>);
}

}  // namespace ventrolo
