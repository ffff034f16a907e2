// The dialogs of the calculated properties: Structure > Properties lists the values of a structure, of
// which Paste keeps the picked ones (all of them when none is picked), and Choose sets which properties
// are calculated and shown, a choice that the settings keep.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/props/calc_properties.h"

class QWidget;

namespace ventrolo {

/// The values in a pick list; after Paste the lines keep the picked entries and the answer is true. Choose
/// runs the choice of properties and, after OK, stores it and lists the values again through relist.
bool PickStructureValues(QWidget* owner, std::vector<std::string>& lines,
                         const std::function<std::vector<std::string>()>& relist);

/// Which properties are shown; after OK the properties take the marks and the answer is true.
bool ChooseShownProperties(QWidget* owner, TCalcProperties& properties);

}  // namespace ventrolo
