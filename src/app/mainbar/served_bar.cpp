#include "app/mainbar/served_bar.h"

#include <utility>
#include <vector>

#include "app/mainbar/bar_transfer.h"
#include "app/mainbar/main_bar.h"
#include "app/mainbar/main_bar_com.h"

namespace ventrolo {

IQORMainBarCom* THostServedBar::Connect(std::int32_t programId) {
  if (programId == 0) programId = HomeProgramId;
  if (bar_ && programId == connectedProgram_) return bar_.get();
  connectedProgram_ = programId;
  bar_.reset();
  if (!Host) return nullptr;
  try {
    bar_ = Host->GetMainBar(programId);
  } catch (...) {
    bar_.reset();
  }
  return bar_.get();
}

template <typename Call>
void THostServedBar::OnBar(std::int32_t programId, Call&& call) {
  CallGuarded(Connect(programId), std::forward<Call>(call));
}

void THostServedBar::AddItem(std::int32_t id, const std::string& caption, const std::string& hint,
                             std::int32_t helpContext, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.AddItem(id, caption, hint, helpContext); });
}

void THostServedBar::AddReference(std::int32_t owner, std::int32_t id, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.AddReference(owner, id); });
}

void THostServedBar::SetItemVisible(std::int32_t id, bool visible, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.SetItemVisible(id, visible); });
}

void THostServedBar::ChangeItem(std::int32_t id, const std::string& caption, const std::string& hint,
                                std::int32_t helpContext, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.ChangeItem(id, caption, hint, helpContext); });
}

void THostServedBar::RemoveItem(std::int32_t id, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.RemoveItem(id); });
}

void THostServedBar::SetItemMenu(std::int32_t id, const std::string& menu, std::int32_t programId) {
  OnBar(programId, [&](IQORMainBarCom& bar) { bar.SetItemMenu(id, menu); });
}

void THostServedBar::WriteAll(const TMainBars& bars) {
  bars.ForEach([this](std::int32_t programId, TMainBar& bar) { WriteBar(programId, bar, false); });
}

void THostServedBar::WriteBar(std::int32_t programId, const TMainBar& bar, bool replace) {
  IQORMainBarCom* target = Connect(programId);
  if (!target) return;
  if (replace) TBarTransfer::RemoveOtherPrograms(target, connectedProgram_);
  TBarTransfer::WriteBar(target, &bar, HomeProgramId);
}

std::unique_ptr<TMainBar> THostServedBar::ReadBar(std::int32_t programId) {
  return TBarTransfer::ReadBar(Connect(programId), false);
}

void THostServedBar::ApplyVisibility(std::int32_t programId, std::unique_ptr<TMainBar> bar) {
  if (!bar) return;
  OnBar(programId, [&](IQORMainBarCom& target) {
    const std::int32_t count = target.GetCount();
    std::vector<std::int32_t> shown;
    for (std::int32_t index = 0; index < count; ++index) {
      const TMainBarItemInfo item = target.GetItem(index);
      if (item.Visible) shown.push_back(item.Id);
    }
    for (const std::int32_t id : shown) target.SetItemVisible(id, false);
    for (const TMainBarButton* button : *bar) target.SetItemVisible(button->Id, button->Visible);
  });
}

std::unique_ptr<TAbstractBar> CreateBarServer(std::shared_ptr<IQORHostCom> host, std::int32_t homeProgramId) {
  if (!host) return nullptr;
  std::uint32_t version = 0;
  try {
    version = host->GetVersion();
  } catch (...) {
    return nullptr;
  }
  if (version < kHostVersionBarPerProgram) return nullptr;
  return std::make_unique<THostServedBar>(std::move(host), homeProgramId);
}

}  // namespace ventrolo
