// The pen and brush state of a drawing port. Callers change them freely; a state object only notes that it
// changed, and the port makes the device objects the next time a primitive needs them.
#pragma once

#include "base/base_object.h"
#include "graphics/device_context.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {

class TGraphPort;

class TPortObject : public TBaseObject {
 public:
  explicit TPortObject(TGraphPort* port) : port_(port) {}

  /// The owning port; null for a state object of its own, which then calls back nowhere.
  TGraphPort* Port() const { return port_; }
  bool Changed() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }

 protected:
  /// Stores a value, marking the object changed only when the value really changes.
  template <typename T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    changed_ = true;
  }

 private:
  TGraphPort* port_;
  bool changed_ = false;
};

class TPortPen : public TPortObject {
 public:
  explicit TPortPen(TGraphPort* port);

  const TGrPenInfo& Info() const { return info_; }
  /// The program's default pen; marks the pen changed even when it already was the default.
  void SetDefault();
  void SetInfo(const TGrPenInfo& info);
  void SetNone() { Store(info_.Style, std::uint8_t{kPenNone}); }
  void SetStyle(std::uint8_t style) { Store(info_.Style, style); }
  void SetWidth(std::int32_t width) { Store(info_.Width, width); }
  void SetColor(TColor color) { Store(info_.Color, color); }
  void SetAll(std::uint8_t style, std::int32_t width, TColor color);
  void SetSolid(std::int32_t width, TColor color) { SetAll(kPenSolid, width, color); }

  /// The pen of the device: a wide pen is always a solid inside-frame pen, whose dashes the port draws itself.
  TDevicePen DevicePen() const;

 private:
  TGrPenInfo info_;
};

/// The 8 x 8 pattern of the halftone brush (hatch 6): every other pixel, shared by all such brushes.
const TBrushPattern& HalftoneBrushPattern();

/// The device style of a thin pen of a stored style code; an unknown code draws solid.
TDevicePenStyle ThinPenStyle(std::uint8_t style);
/// The hatch that a hatched brush's code (0 to 5) draws; any other code draws horizontal lines.
THatchStyle HatchStyleOf(std::uint8_t hatch);

class TPortBrush : public TPortObject {
 public:
  explicit TPortBrush(TGraphPort* port);

  const TGrBrushInfo& Info() const { return info_; }
  void SetDefault();
  /// Compared on the fields that the kind uses.
  void SetInfo(const TGrBrushInfo& info);
  void SetNone() { Store(info_.Kind, std::uint8_t{kBrushNone}); }
  void SetSolid(TColor color);
  void SetHatch(std::uint8_t hatch, TColor color);
  void SetKind3(std::uint8_t shade, TColor color, std::int32_t level);
  void SetColor(TColor color) { Store(info_.Color, color); }

  /// The brush of the device: a shaded brush is a solid one of its colour, its shading is the port's own.
  TDeviceBrush DeviceBrush() const;

 private:
  TGrBrushInfo info_;
};

}  // namespace ventrolo
