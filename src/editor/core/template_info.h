// What a template dragged onto a page is made of: the template's own document and picture with copies of
// the objects it was made from, the point that follows the pointer, and the outline of its shapes as it
// was drawn in XOR, so that drawing the recording again takes it off the screen.
#pragma once

#include <memory>
#include <vector>

#include "base/base_object.h"
#include "base/geometry.h"
#include "ports/port/list_port.h"

namespace ventrolo {

class TGrBaseHandler;
class TGraphDocument;
class TGraphObject;
class TPicture;

/// Says which objects of a page belong to a template made from a selection.
class TTemplateFilter {
 public:
  virtual ~TTemplateFilter() = default;
  /// False when nothing is selected: the template is then made of its source alone.
  virtual bool HoldsSelection() const = 0;
  virtual bool Accepts(const TGraphObject& object) const = 0;
};

class TTemplateObjectInfo : public TBaseObject {
 public:
  /// The source and, with a filter that holds a selection, every other object of the source's picture that
  /// the filter accepts, copied in page order.
  static std::unique_ptr<TTemplateObjectInfo> CreateFromSelection(const TGraphObject& source,
                                                                  const TTemplateFilter* filter, TPoint hotSpot);
  /// Copies of all objects of the picture; the hot spot is the centre of their bounds when they fit the
  /// template's page, else their top-left corner.
  static std::unique_ptr<TTemplateObjectInfo> CreateFromPicture(TPicture& picture);
  ~TTemplateObjectInfo() override;

  /// Draws the shapes of the template in XOR on the handler's drag port and records them.
  void DrawOutline(TGrBaseHandler& handler);
  /// Draws the recording again: a second time it takes the outline away.
  void RedrawOutline(TGrBaseHandler& handler);

  TPicture& Picture() const { return *picture_; }
  TGraphDocument& Document() const { return *document_; }
  TGraphObject* MainObject() const { return mainObject_; }
  const std::vector<TGraphObject*>& Copies() const { return copies_; }
  const TPoint& HotSpot() const { return hotSpot_; }
  bool HasOutline() const { return outline_ != nullptr; }

 private:
  TTemplateObjectInfo();

  std::unique_ptr<TGraphDocument> document_;
  TPicture* picture_ = nullptr;
  std::unique_ptr<TListPort> outline_;
  TGraphObject* mainObject_ = nullptr;
  /// The copies of the selection besides the main object, in page order; the picture owns them.
  std::vector<TGraphObject*> copies_;
  TPoint hotSpot_{0, 0};
};

}  // namespace ventrolo
