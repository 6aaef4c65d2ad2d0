/*
 * Saves the theme manager's seeds before setting the new ones, and sets the saved ones again on
 * destruction.
 */
#include "support/ScopedThemeSeeds.h"

namespace mendora::test::ui
{
ScopedSeeds::ScopedSeeds (const Theme::ThemeSeeds& seeds) : previous (Theme::ThemeManager::getInstance().seeds)
{
    Theme::ThemeManager::getInstance().setSeeds (seeds);
}

ScopedSeeds::~ScopedSeeds() { Theme::ThemeManager::getInstance().setSeeds (previous); }
} // namespace mendora::test::ui
