// The drawing program's stream commands, sent through its handles as another program of the family sends
// them: through the family host to the program's automation object, and from there to its main window.
#include <gtest/gtest.h>

#include "app/drawing/ventrolo_handle.h"
#include "app/host/com_stream.h"
#include "app/host/qor_manager.h"
#include "base/mem_stream.h"
#include "chem/elements/element_table.h"
#include "document/objects/kinds.h"
#include "document/pages/picture.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_mol.h"
#include "family_start.h"
#include "platform/ui/application.h"
#include "program/document_window.h"
#include "program/main_window.h"
#include "program/startup.h"

namespace ventrolo {
namespace {

/// Element Z stands at Z - 1 in the element table.
constexpr std::int32_t kOxygenPosition = 7;

TEST(StreamCommandsTest, TheProgramTakesAPictureAndAStructureAndAnswersItsStructure) {
  ASSERT_TRUE(test::JoinFamily());
  {
    auto application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
    auto* main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
    ASSERT_NE(main, nullptr);
    // The main window's own handle was made before its first document window: make it again, as another
    // program of the family would.
    std::unique_ptr<TVentroloHandle> handle = TVentroloHandle::Create(main);
    auto* drawing = dynamic_cast<TWorkingVentrolo*>(handle->FindToolWindowByName(std::string(kVentroloToolKind)));
    ASSERT_NE(drawing, nullptr);
    TPicture* page = main->CurrentDocumentWindow()->Document().CurrentPicture();
    ASSERT_EQ(page->ObjectCount(), 0);

    TPicture source(nullptr, 300);
    const TElement* carbon = ElementTable().At(kCarbonPosition);
    const TElement* oxygen = ElementTable().At(kOxygenPosition);
    TEdAtom* first = AddEdAtom(source, carbon, nullptr, 100, 100, 0, 1);
    AddEdSingleBond(first, AddEdAtom(source, oxygen, first->Owner, 183, 100, 0, 1), 1);
    auto* drawn = dynamic_cast<TEdMol*>(source.GetObject(0));
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(main->CurrentDocumentWindow(), nullptr);
    EXPECT_TRUE(drawing->PutDrawnMolecule(drawn, true, false));
    ASSERT_EQ(page->ObjectCount(), 1);
    EXPECT_EQ(page->GetObject(0)->Kind, kGraphEdMol);

    std::unique_ptr<TEdMolecule> answered = drawing->GetEditMolecule(true, false, true, false, false);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->Count(), 2);

    EXPECT_TRUE(drawing->PutMolecule(answered.get(), false));
    EXPECT_EQ(page->ObjectCount(), 2);
    EXPECT_TRUE(drawing->PutEditMolecule(answered.get(), false));
    EXPECT_EQ(page->ObjectCount(), 3);
    EXPECT_TRUE(main->CurrentDocumentWindow()->Document().Modified());
    EXPECT_EQ(drawing->GetReactions(0), nullptr);
    handle.reset();
  }
  InstallQORManager(nullptr);
}

}  // namespace
}  // namespace ventrolo
