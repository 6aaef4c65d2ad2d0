#pragma once

#include "ui/foundation/ThemeManager.h"

namespace mendora::test::ui
{
/** Sets the theme manager's seeds for as long as it lives and puts the previous ones back.
    The manager is one per process: a test that changes the theme through it, or through an
    editor's theme editor, holds one of these so the tests after it start from the theme it
    found. */
class ScopedSeeds
{
public:
    explicit ScopedSeeds (const Theme::ThemeSeeds& seeds);
    ~ScopedSeeds();

    /** Keeps the current seeds, to be put back whatever the scope changes. */
    static ScopedSeeds keepingCurrent() { return ScopedSeeds (Theme::ThemeManager::getInstance().seeds); }

    ScopedSeeds (const ScopedSeeds&) = delete;
    ScopedSeeds& operator= (const ScopedSeeds&) = delete;

private:
    Theme::ThemeSeeds previous;
};
} // namespace mendora::test::ui
