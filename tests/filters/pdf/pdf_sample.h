// A document of three pages for the PDF tests: a drawn structure with labels, text in Arial, Times and
// "Symbol", hatched, halftone and solid shapes and a bitmap on the first page, text on the second and a coloured
// third page.
#pragma once

#include <memory>

#include "document/pages/graph_document.h"

namespace ventrolo::test {

std::unique_ptr<TGraphDocument> MakeSampleDocument();

}  // namespace ventrolo::test
