#include "controls/dialogs/style_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "base/safe_file_stream.h"
#include "controls/dialogs/file_dialogs.h"
#include "controls/panel/colour_palette.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/form.h"
#include "screen/look/style_params.h"
#include "system/code_page.h"

namespace ventrolo {

namespace {

constexpr std::string_view kDialogTitle = "Edit the Look";
constexpr std::string_view kStyleFileMask = "*.bin";

/// The entries that an open list of elements or colour keys shows before it scrolls.
constexpr int kListedEntries = 20;

constexpr std::uint8_t kSinglePart = 1;
constexpr std::uint8_t kTwoParts = 2;

/// What the elements and colour keys stand for, in the order of their keys; the key follows in brackets, as
/// style files name them.
constexpr std::array<std::string_view, kStyleElementCount> kElementNames = {
    "Toolbar",
    "Toolbar of a popup",
    "Toolbar button",
    "Toolbar button under the pointer",
    "Toolbar button pressed",
    "Toolbar button checked",
    "Menu bar",
    "Popup menu",
    "Open menu bar item",
    "Popup item under the pointer",
    "Workspace",
    "Dialog",
    "Status line",
    "Tab background",
    "Active tab",
    "Inactive tab",
    "Tab under the pointer",
    "Inactive tab of a group",
    "Tab of a group under the pointer",
    "Window frame bar",
    "Frame button",
    "Frame button pressed, square",
    "Frame button under the pointer",
    "Frame button pressed",
    "Frame button checked",
    "Frame button group under the pointer",
    "Frame button group pressed",
    "Second frame bar",
    "Second frame button",
    "Second frame button under the pointer",
    "Second frame button pressed",
    "Second frame button checked",
    "Second frame button group under the pointer",
    "Second frame button group pressed",
    "Hints",
};

constexpr std::array<std::string_view, kStyleColorCount> kColourNames = {
    "Face",
    "Light edge",
    "Shadow",
    "Dark shadow",
    "Text",
    "Menu bar text",
    "Menu bar text under the pointer",
    "Popup text",
    "Highlight frame",
    "Tabs",
    "Active tab background",
    "Inactive tab background",
    "Tab text",
    "Inactive tab text",
    "Highlight background",
    "Inactive highlight background",
    "Highlight text",
    "Frame button frame under the pointer",
    "Frame button twin frame under the pointer",
    "Frame button caption frame",
    "Second frame button frame under the pointer",
    "Second frame button twin frame under the pointer",
    "Second frame button caption frame",
    "Frame button text 1",
    "Frame button text 2",
    "Second frame button text 1",
    "Second frame button text 2",
    "Frame button icon 1",
    "Frame button icon 2",
};

template <std::size_t N>
std::vector<std::string> NamesOf(const std::array<std::string_view, N>& names,
                                 const std::array<std::string_view, N>& keys) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < N; ++i) texts.push_back(std::string(names[i]) + " (" + std::string(keys[i]) + ")");
  return texts;
}

}  // namespace

// ---- Rules -----------------------------------------------------------------------------------------------------

void TStyleEditState::SetUsual(bool usual) {
  helper_.EditedStylerParams().Kind = usual ? TStylerKind::System : TStylerKind::Gradient;
}

void TStyleEditState::SetElement(std::size_t element) { element_ = std::min(element, kStyleElementCount - 1); }
void TStyleEditState::SetColourKey(std::size_t key) { colourKey_ = std::min(key, kStyleColorCount - 1); }

const TGradientRecord& TStyleEditState::Gradient() const { return helper_.EditedParams().Elements[element_]; }
TGradientRecord& TStyleEditState::EditedGradient() { return helper_.EditedParams().Elements[element_]; }

void TStyleEditState::SetDirection(std::uint8_t direction) {
  for (TGradientHalf& half : EditedGradient().Half) half.Direction = direction;
}

void TStyleEditState::SetTwoParts(bool two) { EditedGradient().Parts = two ? kTwoParts : kSinglePart; }

void TStyleEditState::SetPartKind(std::size_t part, std::uint8_t kind) { EditedGradient().Half.at(part).Kind = kind; }

void TStyleEditState::SetPartColour(std::size_t part, bool to, TColor colour) {
  TGradientHalf& half = EditedGradient().Half.at(part);
  (to ? half.To : half.From) = colour;
}

TColor TStyleEditState::KeyColour() const { return helper_.EditedParams().Colors[colourKey_]; }
void TStyleEditState::SetKeyColour(TColor colour) { helper_.EditedParams().Colors[colourKey_] = colour; }

bool TStyleEditState::LoadBuiltIn(std::string_view name, std::string_view resource) {
  return helper_.EditedParams().LoadNamed(name, resource);
}

bool TStyleEditState::LoadFile(const std::filesystem::path& file) { return helper_.EditedParams().LoadFromFile(file); }

bool TStyleEditState::SaveFile(const std::filesystem::path& file) const {
  TSafeFileStream stream(file);
  if (!stream.IsOK()) return false;
  helper_.EditedParams().WriteTo(stream);
  return stream.Close();
}

// ---- The dialog ------------------------------------------------------------------------------------------------

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QComboBox* MakeCodeBox(const std::vector<std::string>& entries) {
  auto* box = new QComboBox;
  for (const std::string& entry : entries) box->addItem(QString::fromStdString(sys::Cp1252ToUtf8(entry)));
  box->setMaxVisibleItems(kListedEntries);
  return box;
}

/// A row of the form whose label and field follow the enabling of the field.
void AddRow(QFormLayout& form, std::string_view label, QWidget* field, std::vector<QWidget*>& group) {
  auto* caption = new QLabel(Text(label));
  caption->setBuddy(field);
  form.addRow(caption, field);
  group.push_back(caption);
  group.push_back(field);
}

}  // namespace

TStyleEditDlg::TStyleEditDlg(QWidget* parent)
    : ProgramDialog(parent, Text(kDialogTitle), QStringLiteral("style_editor")),
      owner_(parent),
      helper_(std::make_unique<TStyleDlgHelper>()) {
  state_ = std::make_unique<TStyleEditState>(*helper_);
  auto* fields = new QVBoxLayout;
  fields->addWidget(MakeLookBox());
  fields->addWidget(MakeGradientBox());
  fields->addWidget(MakeColourBox());
  fields->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(MakeButtonColumn());
  ShowAll();
}

TStyleEditDlg::~TStyleEditDlg() = default;

QWidget* TStyleEditDlg::MakeLookBox() {
  auto* box = new QGroupBox(QStringLiteral("Look"));
  usual_ = new QCheckBox(QStringLiteral("Desktop colours instead of gradients"));
  usual_->setObjectName(QStringLiteral("usual"));
  connect(usual_, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    state_->SetUsual(on);
    ShowAll();
  });
  (new QVBoxLayout(box))->addWidget(usual_);
  return box;
}

QWidget* TStyleEditDlg::MakeGradientBox() {
  auto* box = new QGroupBox(QStringLiteral("Gradient"));
  auto* form = new QFormLayout(box);
  element_ = MakeCodeBox(NamesOf(kElementNames, StyleElementKeys()));
  element_->setObjectName(QStringLiteral("element"));
  AddRow(*form, "&Element", element_, gradientWidgets_);
  direction_ = MakeCodeBox({"Horizontal", "Vertical"});
  AddRow(*form, "Di&rection", direction_, gradientWidgets_);
  twoParts_ = new QCheckBox(QStringLiteral("&Two parts"));
  twoParts_->setObjectName(QStringLiteral("twoParts"));
  form->addRow(twoParts_);
  gradientWidgets_.push_back(twoParts_);
  connect(element_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    state_->SetElement(static_cast<std::size_t>(index));
    ShowAll();
  });
  connect(direction_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    state_->SetDirection(static_cast<std::uint8_t>(index));
    ShowAll();
  });
  connect(twoParts_, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    state_->SetTwoParts(on);
    ShowAll();
  });
  for (std::size_t part = 0; part < parts_.size(); ++part) {
    std::vector<QWidget*>& group = part == 0 ? gradientWidgets_ : secondPartWidgets_;
    const std::string prefix = part == 0 ? "First" : "Second";
    TPart& fields = parts_[part];
    fields.kind = MakeCodeBox({"Linear", "Exponential"});
    connect(fields.kind, &QComboBox::currentIndexChanged, this, [this, part](int index) {
      if (showing_ || index < 0) return;
      state_->SetPartKind(part, static_cast<std::uint8_t>(index));
      ShowAll();
    });
    fields.from = MakeColourButton([this, part](TColor colour) { state_->SetPartColour(part, false, colour); });
    fields.to = MakeColourButton([this, part](TColor colour) { state_->SetPartColour(part, true, colour); });
    fields.from->setObjectName(QString::fromStdString(prefix).toLower() + QStringLiteral("From"));
    fields.to->setObjectName(QString::fromStdString(prefix).toLower() + QStringLiteral("To"));
    AddRow(*form, prefix + " kind", fields.kind, group);
    AddRow(*form, prefix + " from", fields.from, group);
    AddRow(*form, prefix + " to", fields.to, group);
  }
  return box;
}

QWidget* TStyleEditDlg::MakeColourBox() {
  auto* box = new QGroupBox(QStringLiteral("Colour"));
  auto* form = new QFormLayout(box);
  key_ = MakeCodeBox(NamesOf(kColourNames, StyleColorKeys()));
  connect(key_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    state_->SetColourKey(static_cast<std::size_t>(index));
    ShowAll();
  });
  AddRow(*form, "&Key", key_, gradientWidgets_);
  colour_ = MakeColourButton([this](TColor colour) { state_->SetKeyColour(colour); });
  AddRow(*form, "&Colour", colour_, gradientWidgets_);
  return box;
}

ui::ColourButton* TStyleEditDlg::MakeColourButton(std::function<void(TColor)> chosen) {
  auto* button = new ui::ColourButton(nullptr, true);
  button->SetPalette(SelectorPanelColours());
  button->OnChosen([this, chosen = std::move(chosen)](TColor colour) {
    chosen(colour);
    ShowAll();
  });
  return button;
}

QLayout* TStyleEditDlg::MakeButtonColumn() {
  auto* column = new QVBoxLayout;
  QDialogButtonBox* box = MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  box->setOrientation(Qt::Vertical);
  column->addWidget(box);
  apply_ = AddButton(*column, "&Apply");
  apply_->setObjectName(QStringLiteral("apply"));
  connect(apply_, &QPushButton::clicked, this, &TStyleEditDlg::Apply);
  column->addSpacing(apply_->sizeHint().height());
  QPushButton* load = AddButton(*column, "&Load...");
  connect(load, &QPushButton::clicked, this, &TStyleEditDlg::LoadFile);
  QPushButton* save = AddButton(*column, "&Save...");
  connect(save, &QPushButton::clicked, this, &TStyleEditDlg::SaveFile);
  gradientWidgets_.push_back(load);
  gradientWidgets_.push_back(save);
  column->addSpacing(save->sizeHint().height());
  struct TBuiltIn {
    std::string_view caption;
    std::string_view name;
    std::string_view resource;
    const char* objectName;
  };
  for (const TBuiltIn& look : {TBuiltIn{"&Default", kDefaultStyleName, kDefaultStyleResource, "default"},
                               TBuiltIn{"&Grey", kGreyStyleName, kGreyStyleResource, "grey"},
                               TBuiltIn{"&Blue", kBlueStyleName, kBlueStyleResource, "blue"}}) {
    QPushButton* button = AddButton(*column, look.caption);
    button->setObjectName(QString::fromLatin1(look.objectName));
    connect(button, &QPushButton::clicked, this, [this, look] {
      state_->LoadBuiltIn(look.name, look.resource);
      ShowAll();
    });
    gradientWidgets_.push_back(button);
  }
  column->addStretch(1);
  return column;
}

QPushButton* TStyleEditDlg::AddButton(QLayout& column, std::string_view caption) {
  auto* button = new QPushButton(Text(caption), this);
  button->setAutoDefault(false);
  column.addWidget(button);
  return button;
}

bool TStyleEditDlg::Execute(QWidget* parent) {
  // Without dialogs the look stays as it is, as OK on an unedited look leaves it.
  if (!ui::DialogsAllowed()) return true;
  TStyleEditDlg dialog(parent);
  return dialog.Run() == QDialog::Accepted;
}

void TStyleEditDlg::LoadFile() {
  std::filesystem::path file(kStyleFileMask);
  if (OpenFileDialogStr(owner_, file, "Load a Look") && !state_->LoadFile(file)) ui::MessageBeep();
  ShowAll();
}

void TStyleEditDlg::SaveFile() {
  std::filesystem::path file(kStyleFileMask);
  if (SaveFileDialogStr(owner_, file, "Save the Look") && !state_->SaveFile(file)) ui::MessageBeep();
}

void TStyleEditDlg::ShowAll() {
  showing_ = true;
  const TGradientRecord& gradient = state_->Gradient();
  usual_->setChecked(state_->Usual());
  element_->setCurrentIndex(static_cast<int>(state_->Element()));
  direction_->setCurrentIndex(gradient.Half[0].Direction);
  twoParts_->setChecked(gradient.Parts == kTwoParts);
  for (std::size_t part = 0; part < parts_.size(); ++part) {
    parts_[part].kind->setCurrentIndex(gradient.Half[part].Kind);
    parts_[part].from->SetColour(gradient.Half[part].From);
    parts_[part].to->SetColour(gradient.Half[part].To);
  }
  key_->setCurrentIndex(static_cast<int>(state_->ColourKey()));
  colour_->SetColour(state_->KeyColour());
  showing_ = false;
  Enable();
}

void TStyleEditDlg::Enable() {
  for (QWidget* widget : gradientWidgets_) widget->setEnabled(state_->GradientEditable());
  for (QWidget* widget : secondPartWidgets_) widget->setEnabled(state_->SecondPartEditable());
  apply_->setEnabled(state_->CanApply());
}

void TStyleEditDlg::Apply() {
  helper_->Apply();
  Enable();
}

void TStyleEditDlg::accept() {
  helper_->SaveEditedSet();
  ProgramDialog::accept();
}

void TStyleEditDlg::reject() {
  ProgramDialog::reject();
  helper_->SaveRegistrySet();
}

}  // namespace ventrolo
