#include "base/base_object.h"

#include "base/exceptions.h"

namespace ventrolo {

void TBaseObject::LoadXML(const TXmlElement&) { RaiseAbstract(*this, "LoadXML"); }

void TBaseObject::StoreXML(TXmlElement&) const { RaiseAbstract(*this, "StoreXML"); }

}  // namespace ventrolo
