/*
 * Copies the flags one by one without a lock; a flag added to the struct must be added here too.
 */
#include "processor/MultibandParameterSnapshot.h"

void MultibandParameterSnapshot::copyTo (MultibandParameterSnapshot& destination) const noexcept
{
    destination.bypassActive.store (bypassActive.load());
    destination.loudnessMeterActive.store (loudnessMeterActive.load());
    destination.inputLevelingActive.store (inputLevelingActive.load());
    destination.diagnosticsActive.store (diagnosticsActive.load());
}
