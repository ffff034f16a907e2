#include "platform/ui/spectrum_style_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/form.h"
#include "platform/ui/program_dialog.h"

namespace ventrolo::ui {
namespace {

/// The contour levels take a few digits.
constexpr int kLevelsWidth = 60;

/// A box that may be left grey. A click ticks a clear box, greys a ticked one and clears a grey one, so that
/// a box of spectra that agree changes at the first click.
class SwitchCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {
    switch (checkState()) {
      case Qt::Unchecked:
        setCheckState(Qt::Checked);
        break;
      case Qt::Checked:
        setCheckState(Qt::PartiallyChecked);
        break;
      case Qt::PartiallyChecked:
        setCheckState(Qt::Unchecked);
        break;
    }
  }
};

/// A box that shows a switch of several spectra, grey where they differ.
QCheckBox* SwitchBox(const QString& text, const QString& name, const SharedSwitch& value, QWidget* parent) {
  auto* box = new SwitchCheckBox(text, parent);
  box->setObjectName(name);
  box->setTristate(true);
  box->setCheckState(!value ? Qt::PartiallyChecked : *value ? Qt::Checked : Qt::Unchecked);
  return box;
}

SharedSwitch SwitchOf(const QCheckBox& box) {
  if (box.checkState() == Qt::PartiallyChecked) return std::nullopt;
  return box.checkState() == Qt::Checked;
}

QGroupBox* Group(const QString& title, QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* group = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(group);
  for (QWidget* widget : widgets) layout->addWidget(widget);
  layout->addStretch();
  return group;
}

class SpectrumStyleDialog final : public ProgramDialog {
 public:
  SpectrumStyleDialog(const SpectrumStyleFields& fields, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("Spectrum Style"), QStringLiteral("spectrum_style")) {
    vertical_ = SwitchBox(QStringLiteral("&Vertical axis"), QStringLiteral("vertical_axis"), fields.verticalAxis, this);
    horizontal_ =
        SwitchBox(QStringLiteral("&Horizontal axis"), QStringLiteral("horizontal_axis"), fields.horizontalAxis, this);
    grid_ = SwitchBox(QStringLiteral("&Grid"), QStringLiteral("grid"), fields.grid, this);
    integrals_ = SwitchBox(QStringLiteral("&Integrals"), QStringLiteral("integrals"), fields.integrals, this);
    widthMarks_ = SwitchBox(QStringLiteral("&Width marks"), QStringLiteral("width_marks"), fields.widthMarks, this);
    labels_ = SwitchBox(QStringLiteral("&Show labels"), QStringLiteral("labels"), fields.labels, this);
    turned_ = SwitchBox(QStringLiteral("&Turned texts"), QStringLiteral("turned_texts"), fields.turnedTexts, this);
    const std::array<QString, 3> levelTexts{QStringLiteral("&Above the plot"), QStringLiteral("&Below the plot"),
                                            QStringLiteral("At the &peaks")};
    const std::array<QString, 3> levelNames{QStringLiteral("above_plot"), QStringLiteral("below_plot"),
                                            QStringLiteral("at_peaks")};
    for (std::size_t level = 0; level < levels_.size(); ++level) {
      levels_[level] = new QRadioButton(levelTexts[level], this);
      levels_[level]->setObjectName(levelNames[level]);
      levelGroup_.addButton(levels_[level], static_cast<int>(level));
    }
    if (fields.labelLevel) levels_[static_cast<std::size_t>(*fields.labelLevel)]->setChecked(true);

    auto* columns = new QGridLayout;
    columns->addWidget(Group(QStringLiteral("Axes"), this, {vertical_, horizontal_, grid_}), 0, 0);
    columns->addWidget(Group(QStringLiteral("Marks"), this, {integrals_, widthMarks_}), 1, 0);
    columns->addWidget(
        Group(QStringLiteral("Peak labels"), this,
              {labels_, turned_, new QLabel(QStringLiteral("Texts stand:"), this), levels_[0], levels_[1], levels_[2]}),
        0, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    SetFixedLayout(*layout);
    vertical_->setFocus();
  }

  SpectrumStyleFields Fields() const {
    SpectrumStyleFields fields{.verticalAxis = SwitchOf(*vertical_),
                               .horizontalAxis = SwitchOf(*horizontal_),
                               .grid = SwitchOf(*grid_),
                               .integrals = SwitchOf(*integrals_),
                               .widthMarks = SwitchOf(*widthMarks_),
                               .labels = SwitchOf(*labels_),
                               .turnedTexts = SwitchOf(*turned_)};
    if (const int level = levelGroup_.checkedId(); level >= 0) fields.labelLevel = static_cast<PeakLabelLevel>(level);
    return fields;
  }

 private:
  QCheckBox* vertical_;
  QCheckBox* horizontal_;
  QCheckBox* grid_;
  QCheckBox* integrals_;
  QCheckBox* widthMarks_;
  QCheckBox* labels_;
  QCheckBox* turned_;
  std::array<QRadioButton*, 3> levels_{};
  QButtonGroup levelGroup_;
};

class D2SpectrumStyleDialog final : public ProgramDialog {
 public:
  D2SpectrumStyleDialog(const D2SpectrumStyleFields& fields, QWidget* owner)
      : ProgramDialog(owner, QStringLiteral("2D Spectrum Style"), QStringLiteral("spectrum_2d_style")) {
    colourMap_ = new QRadioButton(QStringLiteral("Colour &map"), this);
    colourMap_->setObjectName(QStringLiteral("colour_map"));
    contours_ = new QRadioButton(QStringLiteral("&Contours"), this);
    contours_->setObjectName(QStringLiteral("contours"));
    plotGroup_.addButton(colourMap_, static_cast<int>(D2PlotChoice::ColourMap));
    plotGroup_.addButton(contours_, static_cast<int>(D2PlotChoice::Contours));
    if (fields.plot) (*fields.plot == D2PlotChoice::Contours ? contours_ : colourMap_)->setChecked(true);
    levels_ = new QLineEdit(this);
    levels_->setObjectName(QStringLiteral("contour_levels"));
    levels_->setValidator(new QIntValidator(1, D2SpectrumStyleFields::kMaxContours, levels_));
    levels_->setFixedWidth(kLevelsWidth);
    if (fields.contourLevels) levels_->setText(QString::number(*fields.contourLevels));
    auto* levelsLabel = new QLabel(QStringLiteral("Contour &levels:"), this);
    levelsLabel->setBuddy(levels_);
    lowResolution_ = SwitchBox(QStringLiteral("Lo&w resolution on screen"), QStringLiteral("low_resolution"),
                               fields.lowResolution, this);
    f1Trace_ = SwitchBox(QStringLiteral("F&1 trace"), QStringLiteral("f1_trace"), fields.f1Trace, this);
    f2Trace_ = SwitchBox(QStringLiteral("F&2 trace"), QStringLiteral("f2_trace"), fields.f2Trace, this);
    static constexpr std::array<const char*, D2SpectrumStyleFields::kLabelCount> kLabelTexts{
        "&Show labels", "&Grid lines",  "&Full grid lines", "&Diagonal",
        "&Intensities", "&Annotations", "Assig&nments",     "Integral &outlines"};
    static constexpr std::array<const char*, D2SpectrumStyleFields::kLabelCount> kLabelNames{
        "labels",      "grid_lines",  "full_grid_lines", "diagonal",
        "intensities", "annotations", "assignments",     "integral_outlines"};
    auto* labelGroup = new QGroupBox(QStringLiteral("Labels"), this);
    auto* labelColumn = new QVBoxLayout(labelGroup);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      labels_[i] = SwitchBox(QString::fromLatin1(kLabelTexts[i]), QString::fromLatin1(kLabelNames[i]), fields.labels[i],
                             labelGroup);
      labelColumn->addWidget(labels_[i]);
    }
    labelColumn->addStretch();
    rulerGrid_ = SwitchBox(QStringLiteral("&Ruler grid"), QStringLiteral("ruler_grid"), fields.rulerGrid, this);

    auto* mapGroup = new QGroupBox(QStringLiteral("Map"), this);
    auto* map = new QGridLayout(mapGroup);
    map->addWidget(colourMap_, 0, 0, 1, 2);
    map->addWidget(contours_, 1, 0, 1, 2);
    map->addWidget(levelsLabel, 2, 0);
    map->addWidget(levels_, 2, 1, Qt::AlignLeft);
    map->addWidget(lowResolution_, 3, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(mapGroup);
    left->addWidget(Group(QStringLiteral("Traces"), this, {f1Trace_, f2Trace_}));
    left->addWidget(rulerGrid_);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(labelGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(MakeButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    SetFixedLayout(*layout);
    colourMap_->setFocus();
  }

  D2SpectrumStyleFields Fields() const {
    D2SpectrumStyleFields fields{.lowResolution = SwitchOf(*lowResolution_),
                                 .f1Trace = SwitchOf(*f1Trace_),
                                 .f2Trace = SwitchOf(*f2Trace_),
                                 .rulerGrid = SwitchOf(*rulerGrid_)};
    if (const int plot = plotGroup_.checkedId(); plot >= 0) fields.plot = static_cast<D2PlotChoice>(plot);
    if (!levels_->text().isEmpty()) fields.contourLevels = levels_->text().toInt();
    for (std::size_t i = 0; i < labels_.size(); ++i) fields.labels[i] = SwitchOf(*labels_[i]);
    return fields;
  }

 private:
  bool Validate() override {
    if (levels_->text().isEmpty() || levels_->hasAcceptableInput()) return true;
    RefuseField(*levels_, "The number of contour levels is a whole number from 1 to " +
                              std::to_string(D2SpectrumStyleFields::kMaxContours) +
                              ", or empty to keep each spectrum's own.");
    return false;
  }

  QRadioButton* colourMap_;
  QRadioButton* contours_;
  QButtonGroup plotGroup_;
  QLineEdit* levels_;
  QCheckBox* lowResolution_;
  QCheckBox* f1Trace_;
  QCheckBox* f2Trace_;
  std::array<QCheckBox*, D2SpectrumStyleFields::kLabelCount> labels_{};
  QCheckBox* rulerGrid_;
};

}  // namespace

std::optional<SpectrumStyleFields> RunSpectrumStyleDialog(QWidget* owner, const SpectrumStyleFields& fields) {
  if (!DialogsAllowed()) return std::nullopt;
  SpectrumStyleDialog dialog(fields, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

std::optional<D2SpectrumStyleFields> RunD2SpectrumStyleDialog(QWidget* owner, const D2SpectrumStyleFields& fields) {
  if (!DialogsAllowed()) return std::nullopt;
  D2SpectrumStyleDialog dialog(fields, owner);
  if (dialog.Run() != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

}  // namespace ventrolo::ui
