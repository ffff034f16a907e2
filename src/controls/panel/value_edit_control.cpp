#include "controls/panel/value_edit_control.h"

#include "system/clock.h"

namespace ventrolo {

namespace {
std::uint32_t Now() { return static_cast<std::uint32_t>(sys::TickCountMs()); }
}  // namespace

TValueEditControl::TValueEditControl(ui::WindowHandle host, TPanelValue& model, TCallbacks callbacks)
    : model_(model), callbacks_(std::move(callbacks)) {
  box_ = std::make_unique<ui::ValueEditBox>(host, Events());
  ShowValue();
}

TValueEditControl::TValueEditControl(QWidget* parent, TPanelValue& model, TCallbacks callbacks)
    : model_(model), callbacks_(std::move(callbacks)) {
  box_ = std::make_unique<ui::ValueEditBox>(parent, Events());
  ShowValue();
}

ui::ValueEditEvents TValueEditControl::Events() {
  ui::ValueEditEvents events;
  events.edited = [this] { model_.MarkModified(); };
  events.committed = [this](std::string_view text) {
    if (!model_.Modified()) return;
    const TCommitOutcome outcome = model_.Commit(text);
    box_->SetText(outcome.shown);
    if (outcome.changed && callbacks_.changed) callbacks_.changed();
  };
  events.cancelled = [this] {
    box_->SetText(model_.Committed());
    model_.Commit(model_.Committed());
  };
  events.stepped = [this](int direction) { Step(direction); };
  events.upDownPressed = [this](int direction) { Pressed(direction); };
  events.upDownReleased = [this] { Released(); };
  events.repeatTick = [this] { Tick(); };
  events.finished = [this] {
    if (callbacks_.finished) callbacks_.finished();
  };
  events.forwardKey = [this](const ui::TKeyEvent& key) {
    if (callbacks_.forwardKey) callbacks_.forwardKey(key);
  };
  return events;
}

void TValueEditControl::ShowValue() {
  if (model_.Modified()) return;
  box_->SetText(model_.Committed());
}

void TValueEditControl::Step(int direction) {
  const std::string before = model_.Committed();
  box_->SetText(model_.Step(direction));
  if (model_.Committed() != before && callbacks_.changed) callbacks_.changed();
}

void TValueEditControl::Pressed(int direction) {
  const int step = repeat_.Press(direction > 0 ? TUpDownHalf::Up : TUpDownHalf::Down, Now(), box_->Enabled());
  if (step == 0) return;
  Step(step);
  box_->StartRepeat(repeat_.PeriodMs());
}

void TValueEditControl::Tick() {
  const int step = repeat_.Tick(Now());
  if (step == 0) {
    box_->StopRepeat();
    return;
  }
  Step(step);
  box_->StartRepeat(repeat_.PeriodMs());
}

void TValueEditControl::Released() {
  const bool held = repeat_.Held();
  repeat_.Release();
  box_->StopRepeat();
  if (held && callbacks_.changed) callbacks_.changed();
}

}  // namespace ventrolo
