// The annotations of the peaks and areas of a 2D spectrum, each kind in both directions: from a peak or
// area number to its annotation, and from an annotation text to the numbers that carry it; and the areas
// that carry annotations. Adding and removing keep both directions in step.
//
//   number to annotation   empty block; number: i16; the annotation's text form
//   annotation to numbers  empty block; the annotation's text form; the numbers as a set of peaks
//   each list              empty block; the sorted collection form
//   annotations            empty block; peak annotations, peak annotation numbers, annotated areas (the
//                          area form), area annotations, area annotation numbers
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "spectra/twod/d2_areas.h"
#include "store/lmdoc/annotation_info.h"

namespace ventrolo {

class TD2Number2Annotation : public TBaseAnnotationInfo {
 public:
  TD2Number2Annotation() = default;
  TD2Number2Annotation(const TD2Number2Annotation& source) : TBaseAnnotationInfo(source), Number(source.Number) {}
  std::int32_t Number = 0;
};

class TD2Annotation2Numbers : public TBaseAnnotationInfo {
 public:
  TD2Annotation2Numbers() = default;
  TD2Annotation2Numbers(const TD2Annotation2Numbers& source) : TBaseAnnotationInfo(source), Numbers(source.Numbers) {}
  TD2SortedIntegerColl Numbers;
};

/// One annotation per number.
class TD2Number2AnnotationsList : public TSortedColl<TD2Number2Annotation, std::int32_t> {
 public:
  TD2Number2AnnotationsList() : TSortedColl(10, 10) {}
  TD2Number2AnnotationsList(const TD2Number2AnnotationsList& source);
  std::int32_t KeyOf(const TD2Number2Annotation& item) const override { return item.Number; }
  TD2Number2Annotation* Find(std::int32_t number) const;
  void StoreList(TBaseStream& stream) const;
  void LoadList(TBaseStream& stream);

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TD2Number2Annotation* item) const override;
  Slot DuplicateItem(const TD2Number2Annotation& item) override { return std::make_unique<TD2Number2Annotation>(item); }
};

/// One item per annotation text, in byte order.
class TD2Annotation2NumbersList : public TSortedColl<TD2Annotation2Numbers, std::string> {
 public:
  TD2Annotation2NumbersList() : TSortedColl(10, 10) {}
  TD2Annotation2NumbersList(const TD2Annotation2NumbersList& source);
  const std::string& KeyOf(const TD2Annotation2Numbers& item) const override { return item.Text; }
  TD2Annotation2Numbers* Find(std::string_view text) const;
  void StoreList(TBaseStream& stream) const;
  void LoadList(TBaseStream& stream);

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TD2Annotation2Numbers* item) const override;
  Slot DuplicateItem(const TD2Annotation2Numbers& item) override {
    return std::make_unique<TD2Annotation2Numbers>(item);
  }
};

/// The annotation's text as the layers of 2D spectra show it; without a layer description only the text.
std::string AnnotationDisplayText(const TBaseAnnotationInfo& annotation);

class TD2Annotations {
 public:
  TD2Annotations() = default;
  TD2Annotations(const TD2Annotations& source);
  std::unique_ptr<TD2Annotations> Clone() const { return std::make_unique<TD2Annotations>(*this); }

  /// Gives the peak the annotation text, in both directions; an empty text removes its annotation.
  void AnnotatePeak(std::int32_t peak, std::string_view text, std::uint8_t layer);
  void AnnotateArea(std::int32_t area, std::string_view text, std::uint8_t layer);
  /// The display text of the annotation, empty when there is none.
  std::string PeakAnnotationText(std::int32_t peak) const;
  std::string AreaAnnotationText(std::int32_t area) const;

  void Store(TBaseStream& stream) const;
  void Load(TBaseStream& stream);

  TD2Number2AnnotationsList PeakAnnotations;
  TD2Annotation2NumbersList PeakAnnotationNumbers;
  TD2Area AnnotatedAreas;
  TD2Number2AnnotationsList AreaAnnotations;
  TD2Annotation2NumbersList AreaAnnotationNumbers;
};

}  // namespace ventrolo
