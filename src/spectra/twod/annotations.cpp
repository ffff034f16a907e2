#include "spectra/twod/annotations.h"

#include "spectra/doc_layers.h"
#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {

void Annotate(TD2Number2AnnotationsList& byNumber, TD2Annotation2NumbersList& byText, std::int32_t number,
              std::string_view text, std::uint8_t layer) {
  if (TD2Number2Annotation* old = byNumber.Find(number)) {
    if (TD2Annotation2Numbers* carriers = byText.Find(old->Text)) {
      int index = 0;
      if (carriers->Numbers.SearchMarked(number, {}, index)) carriers->Numbers.AtFree(index);
      if (carriers->Numbers.IsEmpty()) byText.Free(carriers);
    }
    byNumber.Free(old);
  }
  if (text.empty()) return;
  auto annotation = std::make_unique<TD2Number2Annotation>();
  annotation->Number = number;
  annotation->Touch(layer, text);
  TD2Annotation2Numbers* carriers = byText.Find(text);
  if (!carriers) {
    auto added = std::make_unique<TD2Annotation2Numbers>();
    added->Assign(*annotation);
    carriers = added.get();
    byText.Insert(std::move(added));
  }
  carriers->Numbers.AddValue(number);
  byNumber.Insert(std::move(annotation));
}

std::string DisplayTextOf(const TD2Number2AnnotationsList& list, std::int32_t number) {
  const TD2Number2Annotation* annotation = list.Find(number);
  return annotation ? AnnotationDisplayText(*annotation) : std::string();
}

}  // namespace

TD2Number2AnnotationsList::TD2Number2AnnotationsList(const TD2Number2AnnotationsList& source) : TSortedColl(10, 10) {
  for (const TD2Number2Annotation* item : source) Push(std::make_unique<TD2Number2Annotation>(*item));
}

TD2Number2Annotation* TD2Number2AnnotationsList::Find(std::int32_t number) const {
  int index = 0;
  return Search(number, index) ? At(index) : nullptr;
}

TD2Number2AnnotationsList::Slot TD2Number2AnnotationsList::GetItem(TBaseStream& stream) {
  SkipBlockLength(stream);
  const std::int32_t number = stream.ReadSmallInt();
  auto item = std::make_unique<TD2Number2Annotation>();
  static_cast<TBaseAnnotationInfo&>(*item).Assign(TBaseAnnotationInfo(stream));
  item->Number = number;
  return stream.IsOK() ? std::move(item) : nullptr;
}

void TD2Number2AnnotationsList::PutItem(TBaseStream& stream, const TD2Number2Annotation* item) const {
  WriteEmptyBlock(stream);
  WriteInt16Field(stream, item ? item->Number : 0, "An annotated peak or area number");
  (item ? *item : TD2Number2Annotation()).Store(stream);
}

void TD2Number2AnnotationsList::StoreList(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  Store(stream);
}

void TD2Number2AnnotationsList::LoadList(TBaseStream& stream) {
  FreeAll();
  SkipMarkedBlock(stream);
  if (stream.IsOK()) Load(stream);
}

TD2Annotation2NumbersList::TD2Annotation2NumbersList(const TD2Annotation2NumbersList& source) : TSortedColl(10, 10) {
  for (const TD2Annotation2Numbers* item : source) Push(std::make_unique<TD2Annotation2Numbers>(*item));
}

TD2Annotation2Numbers* TD2Annotation2NumbersList::Find(std::string_view text) const {
  int index = 0;
  return Search(std::string(text), index) ? At(index) : nullptr;
}

TD2Annotation2NumbersList::Slot TD2Annotation2NumbersList::GetItem(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  auto item = std::make_unique<TD2Annotation2Numbers>();
  item->Assign(TBaseAnnotationInfo(stream));
  item->Numbers.Load(stream);
  return stream.IsOK() ? std::move(item) : nullptr;
}

void TD2Annotation2NumbersList::PutItem(TBaseStream& stream, const TD2Annotation2Numbers* item) const {
  WriteEmptyBlock(stream);
  const TD2Annotation2Numbers none;
  const TD2Annotation2Numbers& shown = item ? *item : none;
  shown.Store(stream);
  shown.Numbers.Store(stream);
}

void TD2Annotation2NumbersList::StoreList(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  Store(stream);
}

void TD2Annotation2NumbersList::LoadList(TBaseStream& stream) {
  FreeAll();
  SkipMarkedBlock(stream);
  if (stream.IsOK()) Load(stream);
}

std::string AnnotationDisplayText(const TBaseAnnotationInfo& annotation) {
  std::uint8_t mask = 0;
  if (const TBaseDocLayerInfoMap* layers = DefaultLayerInfoMap().Get(TBaseLayerInfoMap::kSpectrumDocKind)) {
    if (const TBaseLayerInfo* layer = layers->Get(annotation.LayerNo())) mask = layer->LabelParts;
  }
  std::string text;
  annotation.Describe(mask, text);
  return text;
}

TD2Annotations::TD2Annotations(const TD2Annotations& source)
    : PeakAnnotations(source.PeakAnnotations),
      PeakAnnotationNumbers(source.PeakAnnotationNumbers),
      AnnotatedAreas(source.AnnotatedAreas),
      AreaAnnotations(source.AreaAnnotations),
      AreaAnnotationNumbers(source.AreaAnnotationNumbers) {}

void TD2Annotations::AnnotatePeak(std::int32_t peak, std::string_view text, std::uint8_t layer) {
  Annotate(PeakAnnotations, PeakAnnotationNumbers, peak, text, layer);
}

void TD2Annotations::AnnotateArea(std::int32_t area, std::string_view text, std::uint8_t layer) {
  Annotate(AreaAnnotations, AreaAnnotationNumbers, area, text, layer);
}

std::string TD2Annotations::PeakAnnotationText(std::int32_t peak) const { return DisplayTextOf(PeakAnnotations, peak); }
std::string TD2Annotations::AreaAnnotationText(std::int32_t area) const { return DisplayTextOf(AreaAnnotations, area); }

void TD2Annotations::Store(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  PeakAnnotations.StoreList(stream);
  PeakAnnotationNumbers.StoreList(stream);
  AnnotatedAreas.Store(stream);
  AreaAnnotations.StoreList(stream);
  AreaAnnotationNumbers.StoreList(stream);
}

void TD2Annotations::Load(TBaseStream& stream) {
  SkipMarkedBlock(stream);
  PeakAnnotations.LoadList(stream);
  PeakAnnotationNumbers.LoadList(stream);
  AnnotatedAreas.Load(stream);
  AreaAnnotations.LoadList(stream);
  AreaAnnotationNumbers.LoadList(stream);
}

}  // namespace ventrolo
