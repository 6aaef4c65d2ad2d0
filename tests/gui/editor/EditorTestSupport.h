#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/MasterEditor.h"

#include <memory>

namespace mendora::test::editors
{
/** The editor the processor makes for a host. */
inline std::unique_ptr<MasterEditor> openEditor (ZAROLimiterAudioProcessor& processor)
{
    return std::unique_ptr<MasterEditor> (dynamic_cast<MasterEditor*> (processor.createEditor()));
}

/** Stores a small correction curve named "Studio headphones", as an import would, so that the
    status card and the graph show a loaded curve. */
inline bool loadStudioCurve (PostDSPEQProcessor& engine)
{
    const std::vector<float> levels { 2.0f, 1.0f, -2.0f, 3.0f, 0.0f };
    return engine.storeCorrectionBlobInVTS ({ 20.0f, 100.0f, 1000.0f, 10000.0f, 20000.0f }, levels, levels, "Studio headphones");
}

inline bool loadStudioCurve (ZAROLimiterAudioProcessor& processor)
{
    return loadStudioCurve (processor.getPostDSPEQProcessor());
}
} // namespace mendora::test::editors
