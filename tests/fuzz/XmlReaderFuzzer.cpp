// Any bytes into the XML reader (host state, presets, state files): it never crashes, reads
// past its text or hangs.
#include "processor/XmlTextGuard.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData (data, (int) size);

    if (auto xml = XmlTextGuard::parse (text))
        (void) xml->getNumChildElements();

    return 0;
}
