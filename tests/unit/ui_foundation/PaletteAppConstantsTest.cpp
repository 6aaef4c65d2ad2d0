/*
 * Checks the service base address, how a configured address is tidied or refused, and two fixed
 * names.
 */
#include "ui/constants/AppConstants.h"
#include "ui/constants/LibraryPages.h"
#include "ui/constants/ThemeAutoSwitch.h"

#include <gtest/gtest.h>

namespace palette_app_constants_test
{
TEST (PaletteAppConstants, BaseAddressIsHttpsEndingWithOneSlash)
{
    const auto& base = AppConstants::API_BASE_URL;
    EXPECT_TRUE (base.startsWith ("https://"));
    EXPECT_TRUE (base.endsWithChar ('/'));
    const auto address = base + "mendoraeq/version/";
    // The scheme's own slashes are cut off first, so a double slash left over can only come from
    // joining.
    EXPECT_FALSE (address.fromFirstOccurrenceOf ("https://", false, false).contains ("//"));
    EXPECT_TRUE (juce::URL (address).isWellFormed());
}

TEST (PaletteAppConstants, SettingIsCheckedBeforeUse)
{
    const juce::String fallback (AppConstants::DEFAULT_API_BASE_URL);
    EXPECT_EQ (AppConstants::resolveApiBaseUrl ("https://updates.example.org/api/"), "https://updates.example.org/api/");
    // Outer spaces are trimmed and the final slash is added, so paths can be appended directly.
    EXPECT_EQ (AppConstants::resolveApiBaseUrl ("  https://updates.example.org/api "), "https://updates.example.org/api/");
    // Another scheme, a missing host or a space inside gives the default address, not a repaired
    // one.
    for (const char* bad : { "http://updates.example.org/", "ftp://x/", "https://", "https:///path/", "https://a b/", "", "not a url" })
        EXPECT_EQ (AppConstants::resolveApiBaseUrl (bad), fallback) << bad;
}

TEST (PaletteAppConstants, UnitStatics)
{
    EXPECT_EQ (LibraryPages::presets, "presets");
    EXPECT_EQ (ThemeAutoSwitch::kModeProperty.toString(), "theme_auto_mode");
}
} // namespace palette_app_constants_test
