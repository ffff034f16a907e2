#include "editor/graphic/text_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/table_style.h"
#include "document/table/table_cell.h"
#include "document/table/table_object.h"
#include "document/table/table_row.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "document/text/macro_editor.h"
#include "document/text/text_painter.h"
#include "editor/core/base_handler.h"
#include "editor/core/editor_dialogs.h"
#include "editor/core/editor_ids.h"
#include "editor/core/handler_drawing.h"
#include "editor/graphic/graphic_ids.h"
#include "editor/graphic/shape_tools.h"
#include "ports/port/graph_port.h"

namespace ventrolo {

namespace {

constexpr std::uint16_t kVkBackspace = 8;
constexpr std::uint16_t kVkReturn = 13;
constexpr std::uint16_t kVkHome = 36;
constexpr std::uint16_t kVkEnd = 35;
constexpr std::uint16_t kVkEquals = kVkEqualsPlus;
constexpr std::uint16_t kKeyB = 'B';
constexpr std::uint16_t kKeyC = 'C';
constexpr std::uint16_t kKeyI = 'I';
constexpr std::uint16_t kKeyU = 'U';
constexpr std::uint16_t kKeyV = 'V';
constexpr std::uint16_t kKeyX = 'X';
constexpr std::uint16_t kKeyA = 'A';
constexpr char kFirstPrintable = ' ';
constexpr char kDeleteChar = 0x7F;
/// A new text starts this wide; its frame then follows the text.
constexpr float kNewTextWidth = 1200.0f;

const TFontStyle& FallbackFont() {
  static const TFontStyle font(DefaultFontInfo(), 300);
  return font;
}

const TParStyle& FallbackPar() {
  static const TParStyle par{TParFormat{}};
  return par;
}

/// The distance from the point to the segment a-b.
double SegmentDistance(TPoint p, TPoint a, TPoint b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double length = dx * dx + dy * dy;
  double t = length > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

/// A selection band filled in XOR on the feedback port; it may be turned, so it is drawn as a polygon.
void DrawBandFeedback(TGrBaseHandler& handler, const std::array<TPoint, 4>& band) {
  TGraphPort* port = handler.FeedbackPort();
  if (port == nullptr) return;
  std::array<TPoint, 4> device = band;
  handler.LogicalToDevice(device);
  // Filled without an outline: an outline drawn over the fill would flip its edge back in XOR.
  const TGrPenInfo pen = port->Pen().Info();
  port->Pen().SetNone();
  port->Brush().SetSolid(kFeedbackWhite);
  port->Polygon(device);
  port->Brush().SetNone();
  port->Pen().SetInfo(pen);
}

/// How far below the top of its frame the first line of the text stands.
float FirstLineTop(const TDrawText& text) {
  float top = 0;
  const TParagraph* first = text.Text->FirstItem();
  if (first == nullptr || first->FirstItem() == nullptr) return top;
  LineTopInFrame(*text.Text, *first->FirstItem(), top);
  return top;
}

/// The script bits exclude each other.
std::uint16_t SwitchedStyle(std::uint16_t style, std::uint16_t bit) {
  if ((style & bit) != 0) return static_cast<std::uint16_t>(style & ~bit);
  if (bit == kFontSubscript) style = static_cast<std::uint16_t>(style & ~kFontSuperscript);
  if (bit == kFontSuperscript) style = static_cast<std::uint16_t>(style & ~kFontSubscript);
  return static_cast<std::uint16_t>(style | bit);
}

}  // namespace

TTextMode::TTextMode(TDrawLocalHandler& owner) : TDrawModeHandler(owner) {}

TTextMode::~TTextMode() = default;

void TTextMode::BeginEditing(TDrawText& text) {
  EndEditing();
  if (!text.Text) return;
  text_ = &text;
  table_ = nullptr;
  fitsTyping_ = false;
  editor_ = std::make_unique<TMacroEditor>(text.Text.get(), nullptr);
  editor_->TextEnd(false);
  Selector().Clear();
  Selector().Select(text_);
  ShowCaret(true);
}

void TTextMode::EndEditing() {
  ShowCaret(false);
  pendingNew_ = false;
  TDrawText* text = std::exchange(text_, nullptr);
  TTableObject* table = std::exchange(table_, nullptr);
  editor_.reset();
  // A text that lost all its characters goes with the same edit; a cell's text leaves the cell empty.
  if (text != nullptr && text->IsEmpty()) {
    if (table != nullptr) {
      TTableRow* row = table->RowAt(row_);
      if (TTableCell* cell = row != nullptr ? row->CellAt(column_) : nullptr) {
        Selector().Type(table, [&] {
          cell->Members.Free(text);
          table->RecalcCell(column_, row_);
        });
      }
    } else if (TPicture* page = Owner().Page()) {
      Selector().Clear();
      Selector().Type(nullptr, [&] {
        const TRect area = text->GetBoundsRect();
        page->FreeObject(text);
        Owner().BroadcastObjectsDeleted();
        Owner().Invalidate(area, true);
      });
    }
  }
  Selector().EndTyping();
}

void TTextMode::Deactivate() { EndEditing(); }

void TTextMode::ObjectsDeleted() {
  // The text may be gone: nothing of it is touched again.
  caretShown_ = false;
  text_ = nullptr;
  table_ = nullptr;
  editor_.reset();
  pendingNew_ = false;
}

void TTextMode::LeftButtonDown(const TPoint& p, TPointerState keys) {
  TPicture* page = Owner().Page();
  if (page == nullptr) return;
  const std::int32_t tolerance = ThreePixels(Owner());
  for (std::int32_t index = page->ObjectCount(); index-- > 0;) {
    auto* text = dynamic_cast<TDrawText*>(page->GetObject(index));
    if (text != nullptr && text->HitTest(p, tolerance)) {
      if (text != text_) BeginEditing(*text);
      PlaceCaretAt(p, keys.shift);
      return;
    }
  }
  TTableObject* table = nullptr;
  std::int32_t column = -1;
  std::int32_t row = -1;
  if (TableCellAt(*page, p, tolerance, table, column, row)) {
    if (table != table_ || column != column_ || row != row_) EditCell(*table, column, row);
    if (text_ != nullptr) PlaceCaretAt(p, keys.shift);
    return;
  }
  EndEditing();
  Selector().Clear();
  pendingNew_ = true;
  newAt_ = p;
}

bool TableCellAt(const TPicture& page, TPoint p, std::int32_t tolerance, TTableObject*& table, std::int32_t& column,
                 std::int32_t& row) {
  for (std::int32_t index = page.ObjectCount(); index-- > 0;) {
    auto* candidate = dynamic_cast<TTableObject*>(page.GetObject(index));
    if (candidate == nullptr || candidate->HitKind(p, tolerance) != TTableHit::Cell) continue;
    const TTableBoundaries where = candidate->LocateBoundaries(p);
    if (!where.InOneCell()) continue;
    table = candidate;
    column = where.ColumnLeft;
    row = where.RowAbove;
    return true;
  }
  return false;
}

bool TTextMode::EditCell(TTableObject& table, std::int32_t column, std::int32_t row) {
  TTableRow* cells = table.RowAt(row);
  TTableCell* cell = cells != nullptr ? cells->CellAt(column) : nullptr;
  if (cell == nullptr || Owner().Page() == nullptr) return false;
  EndEditing();
  Selector().Clear();
  table_ = &table;
  column_ = column;
  row_ = row;
  fitsTyping_ = false;
  TDrawText* text = nullptr;
  for (TGraphObject* member : cell->Members) {
    if ((text = dynamic_cast<TDrawText*>(member)) != nullptr) break;
  }
  // An empty cell gets its text with the first character, inside the edit that the character starts.
  if (text == nullptr || !text->Text) return true;
  text_ = text;
  editor_ = std::make_unique<TMacroEditor>(text->Text.get(), nullptr);
  editor_->TextEnd(false);
  ShowCaret(true);
  return true;
}

TDrawText* TTextMode::MakeCellText() {
  TTableRow* cells = table_->RowAt(row_);
  TTableCell* cell = cells != nullptr ? cells->CellAt(column_) : nullptr;
  TPicture* page = Owner().Page();
  if (cell == nullptr || page == nullptr) return nullptr;
  // The text starts at the cell's top left margin and is as wide as the contents for which a cell that
  // follows its contents keeps its width: typing leaves the column as it was. Its lines stand where the cell
  // places its contents across, as those of a text that the cell is given do.
  TDrawDefaults& defaults = Handler().Defaults();
  const TFontStyle& font = defaults.font ? *defaults.font : FallbackFont();
  TParFormat format = (defaults.par ? *defaults.par : FallbackPar()).Format();
  if (const TCellStyle* style = cell->CellStyle()) {
    if (const std::uint8_t across = style->Data.Align & kAlignHorizontalMask; across != 0)
      format.Justification = across;
  }
  const TParStyle par(format);
  const TRRect& r = cell->CellRect;
  const float width = std::max(r.Width() - kCellFitAllowance, 1.0f);
  auto made = std::make_unique<TDrawText>(
      *page, false, font, par,
      TRRect{r.Left + kCellMargin, r.Top + kCellMargin, r.Left + kCellMargin + width, r.Top + kCellMargin + 1});
  made->Update();
  TDrawText* text = made.get();
  std::unique_ptr<TGraphObject> object = std::move(made);
  if (!table_->AddObjectToCell(column_, row_, false, object)) return nullptr;
  return text;
}

bool TTextMode::StepCell(bool forward) {
  if (table_ == nullptr) return false;
  TTableObject& table = *table_;
  std::int32_t column = column_;
  std::int32_t row = row_;
  const auto columns = [&table](std::int32_t at) {
    const TTableRow* r = table.RowAt(at);
    return r != nullptr ? r->CellCount() : 0;
  };
  if (forward) {
    if (++column >= columns(row)) {
      column = 0;
      ++row;
    }
  } else if (--column < 0) {
    --row;
    column = columns(row) - 1;
  }
  if (row < 0 || row >= table.RowCount() || column < 0) return false;
  return EditCell(table, column, row);
}

bool TTextMode::PlaceTypedText() {
  if (!pendingNew_) return false;
  TPicture* page = Owner().Page();
  if (page == nullptr) return false;
  TDrawDefaults& defaults = Handler().Defaults();
  const TFontStyle& font = defaults.font ? *defaults.font : FallbackFont();
  const TParStyle& par = defaults.par ? *defaults.par : FallbackPar();
  const auto x = static_cast<float>(newAt_.X);
  const auto y = static_cast<float>(newAt_.Y);
  auto text = std::make_unique<TDrawText>(*page, false, font, par, TRRect{x, y, x + kNewTextWidth, y + 1});
  // The click is the top-left of the first line: the frame rises by the space above that line.
  text->Update();
  text->Move(0, -FirstLineTop(*text));
  auto* placed = dynamic_cast<TDrawText*>(Selector().PlaceNewText(std::move(text)));
  pendingNew_ = false;
  if (placed == nullptr) return false;
  text_ = placed;
  fitsTyping_ = true;
  editor_ = std::make_unique<TMacroEditor>(placed->Text.get(), nullptr);
  return true;
}

bool TTextMode::Edit(const std::function<void()>& change) {
  if (text_ == nullptr && table_ == nullptr && !PlaceTypedText()) return false;
  bool changed = false;
  Selector().Type(table_, [&] {
    if (text_ == nullptr) {
      // An empty cell gets its text with the first change, inside the step that the change opens.
      text_ = MakeCellText();
      if (text_ == nullptr) return;
      editor_ = std::make_unique<TMacroEditor>(text_->Text.get(), nullptr);
    }
    change();
    text_->AdoptTextStyles();
    text_->Update();
    if (table_ != nullptr) {
      table_->RecalcCell(column_, row_);
    } else if (fitsTyping_) {
      // A text begun with a click is as wide as what was typed, up to the width a new text starts with.
      text_->FitWidthToLines(kNewTextWidth);
    }
    changed = true;
  });
  return changed;
}

void TTextMode::KeyChar(std::uint16_t key, bool) {
  if (control_ || key > 0xFF) return;
  const char c = static_cast<char>(key);
  const bool printable =
      static_cast<unsigned char>(c) >= static_cast<unsigned char>(kFirstPrintable) && c != kDeleteChar;
  if (!printable && key != kVkReturn && key != kVkBackspace && key != kVkTab) return;
  // In a table Tab goes to another cell (KeyDown), never into the text.
  if (key == kVkTab && table_ != nullptr) return;
  if (key == kVkBackspace && (text_ == nullptr || (!editor_->HasSelection() && editor_->CaretIndex() == 0))) return;
  ShowCaret(false);
  Edit([&] {
    if (key == kVkBackspace) {
      if (editor_->HasSelection()) {
        editor_->DeleteSelection();
      } else if (editor_->MoveLeft(1, false) == 1) {
        editor_->DeleteChars(1);
      }
      return;
    }
    if (editor_->HasSelection()) editor_->DeleteSelection();
    if (key == kVkReturn) {
      editor_->NewParagraph();
    } else {
      editor_->InsertString(std::string_view(&c, 1));
    }
  });
  ShowCaret(true);
}

void TTextMode::KeyUp(std::uint16_t key, bool) {
  if (key == kVkShift) shift_ = false;
  if (key == kVkControl) control_ = false;
}

void TTextMode::KeyDown(std::uint16_t key, bool) {
  if (key == kVkShift) shift_ = true;
  if (key == kVkControl) control_ = true;
  if (key == kVkEscape) {
    EndEditing();
    return;
  }
  if (key == kVkTab && table_ != nullptr) {
    ShowCaret(false);
    if (!StepCell(!shift_)) ShowCaret(true);
    return;
  }
  if (text_ == nullptr && !(control_ && (key == kKeyV || key == kKeyB || key == kKeyI || key == kKeyU))) return;
  if (control_) {
    switch (key) {
      case kKeyB:
        ToggleFontStyle(kFontBold);
        return;
      case kKeyI:
        ToggleFontStyle(kFontItalic);
        return;
      case kKeyU:
        ToggleFontStyle(kFontUnderline);
        return;
      case kVkEquals:
        ToggleFontStyle(shift_ ? kFontSuperscript : kFontSubscript);
        return;
      case kKeyC:
        Copy();
        return;
      case kKeyX:
        Cut();
        return;
      case kKeyV:
        Paste();
        return;
      case kKeyA:
        SelectAllChars();
        return;
      default:
        break;
    }
  }
  ShowCaret(false);
  switch (key) {
    case kVkLeft:
      if (control_) {
        editor_->WordLeft(shift_);
      } else {
        editor_->MoveLeft(1, shift_);
      }
      break;
    case kVkRight:
      if (control_) {
        editor_->WordRight(shift_);
      } else {
        editor_->MoveRight(1, shift_);
      }
      break;
    case kVkUp:
      editor_->LineUp(shift_);
      break;
    case kVkDown:
      editor_->LineDown(shift_);
      break;
    case kVkHome:
      if (control_) {
        editor_->TextHome(shift_);
      } else {
        editor_->LineHome(shift_);
      }
      break;
    case kVkEnd:
      if (control_) {
        editor_->TextEnd(shift_);
      } else {
        editor_->LineEnd(shift_);
      }
      break;
    case kVkDelete:
      if (editor_->HasSelection() || editor_->CaretIndex() < editor_->LastIndex()) {
        Edit([this] {
          if (editor_->HasSelection()) {
            editor_->DeleteSelection();
          } else {
            editor_->DeleteChars(1);
          }
        });
      }
      break;
    default:
      break;
  }
  ShowCaret(true);
}

void TTextMode::ToggleFontStyle(std::uint16_t bit) {
  if (text_ == nullptr) return;
  const TFontStyle* current = editor_->GetInsertFont();
  if (!editor_->HasSelection()) {
    ShowCaret(false);
    // What is typed next takes the switched style.
    const std::int32_t resolution = current != nullptr ? current->Resolution() : text_->Text->Resolution;
    TGrFontInfo info = current != nullptr ? current->Info() : DefaultFontInfo();
    info.Style = SwitchedStyle(info.Style, bit);
    madeFonts_.push_back(std::make_unique<TFontStyle>(info, resolution));
    editor_->SetInsertFont(madeFonts_.back().get());
    ShowCaret(true);
    return;
  }
  // The switch follows the first character: on when it lacks the bit, off when it has it.
  std::optional<bool> on;
  RestyleSelection([bit, &on](TGrFontInfo& info) {
    if (!on) on = (info.Style & bit) == 0;
    const bool has = (info.Style & bit) != 0;
    if (has != *on) info.Style = SwitchedStyle(info.Style, bit);
  });
}

void TTextMode::ApplyStyle(std::uint8_t kind, const TStyleRecordRef& record) {
  const TGrFontInfo* font = kind == kStyleFont ? record.Get<TGrFontInfo>() : nullptr;
  if (text_ == nullptr || font == nullptr) {
    TDrawModeHandler::ApplyStyle(kind, record);
    return;
  }
  // While a text is edited a font change belongs to its edit: it sets the selected characters, or the whole
  // text when none are selected, and the frame of a typed text follows the new widths.
  if (editor_->HasSelection()) {
    RestyleSelection([font](TGrFontInfo& info) { ApplyFontInfo(info, *font); });
    return;
  }
  ShowCaret(false);
  Edit([&] { text_->SetStyle(kind, record); });
  ShowCaret(true);
}

bool TTextMode::SelectedCharsFont(TGrFontInfo& font) const {
  if (!HasSelectedChars()) return false;
  const std::unique_ptr<TFormatText> piece = editor_->CopySelection();
  if (!piece) return false;
  bool first = true;
  for (const auto& paragraph : *piece) {
    for (const auto& line : *paragraph) {
      for (const auto& block : *line) {
        if (first) font = block->Font->Info();
        MergeFontInfo(font, block->Font->Info());
        first = false;
      }
    }
  }
  return !first;
}

void TTextMode::RestyleSelection(const std::function<void(TGrFontInfo&)>& restyle) {
  std::unique_ptr<TFormatText> piece = editor_->CopySelection();
  if (!piece) return;
  ShowCaret(false);
  Edit([&] {
    for (const auto& paragraph : *piece) {
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) {
          TGrFontInfo info = block->Font->Info();
          restyle(info);
          madeFonts_.push_back(std::make_unique<TFontStyle>(info, block->Font->Resolution()));
          block->Font = madeFonts_.back().get();
        }
      }
    }
    editor_->DeleteSelection();
    editor_->InsertFormatText(*piece, true);
  });
  ShowCaret(true);
}

bool TTextMode::HasSelectedChars() const { return text_ != nullptr && editor_ && editor_->HasSelection(); }

void TTextMode::SelectAllChars() {
  if (text_ == nullptr || !editor_) return;
  ShowCaret(false);
  editor_->TextHome(false);
  editor_->TextEnd(true);
  ShowCaret(true);
}

void TTextMode::Copy() {
  if (text_ == nullptr || !editor_->HasSelection()) return;
  if (std::unique_ptr<TFormatText> piece = editor_->CopySelection())
    EditorDialogs().SetClipboardText(piece->PlainText());
}

void TTextMode::Cut() {
  if (text_ == nullptr || !editor_->HasSelection()) return;
  Copy();
  ShowCaret(false);
  Edit([this] { editor_->DeleteSelection(); });
  ShowCaret(true);
}

void TTextMode::Paste() {
  const std::string chars = EditorDialogs().ClipboardText();
  if (chars.empty()) return;
  ShowCaret(false);
  Edit([&] {
    if (editor_->HasSelection()) editor_->DeleteSelection();
    editor_->InsertLines(chars);
  });
  ShowCaret(true);
}

void TTextMode::PlaceCaretAt(TPoint p, bool extend) {
  if (text_ == nullptr || !editor_) return;
  ShowCaret(false);
  const std::int32_t anchor = editor_->HasSelection() ? editor_->Anchor() : editor_->CaretIndex();
  // The index whose caret line passes nearest to the point; texts are short, so every index is tried.
  std::int32_t best = editor_->CaretIndex();
  double nearest = std::numeric_limits<double>::max();
  const std::int32_t last = editor_->LastIndex();
  for (std::int32_t index = 0; index <= last; ++index) {
    editor_->GoToIndex(index);
    TPoint top;
    TPoint bottom;
    if (!CaretLine(top, bottom)) continue;
    const double distance = SegmentDistance(p, top, bottom);
    if (distance < nearest) {
      nearest = distance;
      best = index;
    }
  }
  editor_->GoToIndex(best);
  editor_->SetSelection(extend ? anchor : best, best);
  ShowCaret(true);
}

bool TTextMode::CaretLine(TPoint& top, TPoint& bottom) const { return CaretGeometry(top, bottom) != nullptr; }

const TFormatLine* TTextMode::CaretGeometry(TPoint& top, TPoint& bottom) const {
  if (text_ == nullptr || !editor_ || !text_->Text) return nullptr;
  const TTextPos pos = editor_->GetPosition();
  if (pos.Line == nullptr) return nullptr;
  float y = 0;
  if (!LineTopInFrame(*text_->Text, *pos.Line, y)) return nullptr;
  const auto x = static_cast<float>(pos.Line->GetIndent() + pos.Line->GetWidth(TLineWidth::ToCursor));
  const auto height = static_cast<float>(pos.Line->GetHeight());
  TRPoint origin;
  TRPoint xAxis;
  TRPoint yAxis;
  text_->FrameAxes(origin, xAxis, yAxis);
  const float sx = text_->ScaleText ? text_->ScaleX : 1.0f;
  const float sy = text_->ScaleText ? text_->ScaleY : 1.0f;
  // Along the frame's own axes, as the text is painted: a turned text turns its caret with it.
  const auto at = [&](float tx, float ty) {
    return RPointToPoint(
        {origin.X + xAxis.X * tx * sx + yAxis.X * ty * sy, origin.Y + xAxis.Y * tx * sx + yAxis.Y * ty * sy});
  };
  top = at(x, y);
  bottom = at(x, y + height);
  return pos.Line;
}

std::vector<std::array<TPoint, 4>> TTextMode::SelectionBands() {
  std::vector<std::array<TPoint, 4>> bands;
  if (!editor_ || !editor_->HasSelection()) return bands;
  const std::int32_t anchor = editor_->Anchor();
  const std::int32_t caret = editor_->Caret();
  // The caret lines of the selected boundaries, joined text line by text line into bands.
  const TFormatLine* bandLine = nullptr;
  for (std::int32_t index = std::min(anchor, caret); index <= std::max(anchor, caret); ++index) {
    editor_->GoToIndex(index);
    TPoint top;
    TPoint bottom;
    const TFormatLine* line = CaretGeometry(top, bottom);
    if (line == nullptr) continue;
    if (line == bandLine) {
      bands.back()[2] = bottom;
      bands.back()[3] = top;
    } else {
      bands.push_back({top, bottom, bottom, top});
      bandLine = line;
    }
  }
  editor_->GoToIndex(caret);
  editor_->SetSelection(anchor, caret);
  std::erase_if(bands, [](const std::array<TPoint, 4>& band) { return band[0] == band[3]; });
  return bands;
}

void TTextMode::ShowCaret(bool shown) {
  if (shown == caretShown_) return;
  if (shown) {
    if (!CaretLine(caretTop_, caretBottom_)) return;
    selectionBands_ = SelectionBands();
  }
  caretShown_ = shown;
  const TXorScope xorScope(Owner());
  DrawLineFeedback(Owner(), caretTop_.X, caretTop_.Y, caretBottom_.X, caretBottom_.Y);
  for (const auto& band : selectionBands_) DrawBandFeedback(Owner(), band);
}

void TTextMode::BeforePaint() {
  TDrawModeHandler::BeforePaint();
  ShowCaret(false);
}

void TTextMode::AfterPaint() {
  TDrawModeHandler::AfterPaint();
  ShowCaret(true);
}

}  // namespace ventrolo
