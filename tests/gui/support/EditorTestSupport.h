#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/MasterEditor.h"

#include <memory>

namespace mendora::test::ui
{
/** The editor the processor builds for a host, owned by the test. */
inline std::unique_ptr<MasterEditor> openMasterEditor (ZAROLimiterAudioProcessor& processor)
{
    return std::unique_ptr<MasterEditor> (dynamic_cast<MasterEditor*> (processor.createEditor()));
}
} // namespace mendora::test::ui
