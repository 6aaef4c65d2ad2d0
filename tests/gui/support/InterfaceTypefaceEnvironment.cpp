#include "ui/foundation/UiTypeface.h"

#include <gtest/gtest.h>

// The application installs its interface typeface when its first look is built, before anything
// is drawn. JUCE keeps the lines it lays out for drawn text keyed by the font's name, not by the
// typeface behind it, and keeps them through a typeface change: a test that drew text under the
// framework's own default would leave those lines to every later test drawing the same text at
// the same size in the interface typeface (glyphs of one face at the advances of the other).
// So the GUI test program installs it once before the first test, as the application does.
namespace interface_typeface_environment
{
struct InterfaceTypeface : public ::testing::Environment
{
    void SetUp() override { UiTypeface::installAsDefault(); }
};

[[maybe_unused]] auto* const interfaceTypeface = ::testing::AddGlobalTestEnvironment (new InterfaceTypeface());
} // namespace interface_typeface_environment
