#include "platform/ui/name_dictionary_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "base/strings.h"
#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"
#include "platform/ui/text_codec.h"

namespace ventrolo::ui {
namespace {

constexpr int kListWidth = 420;
constexpr int kListHeight = 160;

class NameDictionaryDialog final : public ProgramDialog {
 public:
  NameDictionaryDialog(const std::string& key, std::vector<std::string> names, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Name Dictionary"), QStringLiteral("name_dictionary")),
        names_(std::move(names)) {
    auto* heading =
        new QLabel(QStringLiteral("Names of the structure with the InChIKey %1:").arg(detail::FromCodePage(key)), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("names"));
    list_->setMinimumSize(kListWidth, kListHeight);
    for (const std::string& name : names_) list_->addItem(detail::FromCodePage(name));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("new_name"));
    auto* fieldLabel = new QLabel(QStringLiteral("&New name:"), this);
    fieldLabel->setBuddy(field_);
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, &NameDictionaryDialog::AddTypedName);
    QDialogButtonBox* buttons = MakeButtons(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    // Return in the field adds the name; Escape and Close end the dialog.
    SetDefaultButton(*add);

    auto* layout = new QGridLayout(this);
    layout->addWidget(heading, 0, 0, 1, 3);
    layout->addWidget(list_, 1, 0, 1, 3);
    layout->addWidget(fieldLabel, 2, 0);
    layout->addWidget(field_, 2, 1);
    layout->addWidget(add, 2, 2);
    layout->addWidget(buttons, 3, 0, 1, 3);
    field_->setFocus();
  }

  const std::vector<std::string>& Added() const { return added_; }

 private:
  void AddTypedName() {
    const std::string name(TrimView(detail::ToCodePage(field_->text())));
    if (name.empty() || std::find(names_.begin(), names_.end(), name) != names_.end()) return;
    names_.push_back(name);
    added_.push_back(name);
    list_->addItem(detail::FromCodePage(name));
    field_->clear();
  }

  std::vector<std::string> names_;
  std::vector<std::string> added_;
  QListWidget* list_;
  QLineEdit* field_;
};

}  // namespace

std::vector<std::string> RunNameDictionaryDialog(QWidget* owner, const std::string& key,
                                                 std::vector<std::string> names) {
  if (!DialogsAllowed()) return {};
  NameDictionaryDialog dialog(key, std::move(names), owner);
  dialog.Run();
  return dialog.Added();
}

}  // namespace ventrolo::ui
