#include "app/mainbar/bar_transfer.h"

#include <vector>

#include "app/host/host_com.h"
#include "app/mainbar/main_bar.h"
#include "app/mainbar/main_bar_com.h"

namespace ventrolo {

std::unique_ptr<TMainBar> TBarTransfer::ReadBar(IQORMainBarCom* source, bool withMenus) {
  if (!source) return nullptr;
  auto bar = std::make_unique<TMainBar>();
  try {
    const std::int32_t count = source->GetCount();
    for (std::int32_t index = 0; index < count; ++index) {
      const TMainBarItemInfo item = source->GetItem(index);
      if (!item.Visible) continue;
      bar->AddButton(item.Id, item.Caption, item.Hint, item.HelpContext, item.Owner);
      if (withMenus) bar->SetMenu(item.Id, source->GetItemMenu(item.Id));
    }
    bar->Current = source->GetCurrent();
    bar->Changed = source->GetChanged();
  } catch (...) {
    return nullptr;
  }
  return bar;
}

void TBarTransfer::WriteBar(IQORMainBarCom* target, const TMainBar* bar, std::int32_t homeProgramId) {
  if (!bar) return;
  CallGuarded(target, [&](IQORMainBarCom& host) {
    for (const TMainBarButton* button : *bar) {
      if (button->Owner != 0 && button->Owner != homeProgramId) {
        host.AddReference(button->Owner, button->Id);
      } else {
        host.AddItem(button->Id, button->Caption, button->Hint, button->HelpContext);
      }
      host.SetItemVisible(button->Id, button->Visible);
      if (!button->Menu.empty()) host.SetItemMenu(button->Id, button->Menu);
    }
    host.SetCurrent(bar->Current);
  });
}

void TBarTransfer::RemoveOtherPrograms(IQORMainBarCom* target, std::int32_t programId) {
  CallGuarded(target, [&](IQORMainBarCom& host) {
    const std::int32_t count = host.GetCount();
    std::vector<std::int32_t> ids;
    ids.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (std::int32_t index = 0; index < count; ++index) {
      const TMainBarItemInfo item = host.GetItem(index);
      if (item.Visible && item.Owner != programId) ids.push_back(item.Id);
    }
    for (const std::int32_t id : ids) {
      if (id != 0) host.RemoveItem(id);
    }
  });
}

}  // namespace ventrolo
