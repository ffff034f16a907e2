#include "spectra/spectral_objects.h"

#include "base/mem_stream.h"
#include "spectra/version_support.h"

namespace ventrolo {

std::unique_ptr<TBaseDarkRegionsColl> TBaseDarkRegionsColl::Clone() const {
  std::unique_ptr<TBaseDarkRegionsColl> copy = CreateEmpty();
  for (const TBaseDarkRegion* region : *this) {
    if (std::unique_ptr<TBaseDarkRegion> clone = region->Clone()) copy->Insert(std::move(clone));
  }
  copy->Commit();
  return copy;
}

void TBaseDarkRegionsColl::Commit() {
  const bool wasOff = NotifyOff;
  NotifyOff = true;
  for (int index = 0; index < Count();) {
    TBaseDarkRegion* region = At(index);
    if (region->State & kRegionDeleted) {
      AtFree(index);
    } else {
      region->ClearState();
      ++index;
    }
  }
  NotifyOff = wasOff;
}

void TBaseDarkRegionsColl::Store(TBaseStream& stream) const {
  TVersionSupportInfo header;
  header.BeginWrite(stream);
  TSpObjColl::Store(stream);
  header.EndWrite(stream);
}

void TBaseDarkRegionsColl::Load(TBaseStream& stream) {
  FreeAll();
  TVersionSupportInfo header;
  header.BeginRead(stream);
  if (header.HasData()) {
    const bool wasOff = NotifyOff;
    NotifyOff = true;
    TSpObjColl::Load(stream);
    NotifyOff = wasOff;
  }
  header.EndRead(stream);
}

}  // namespace ventrolo
