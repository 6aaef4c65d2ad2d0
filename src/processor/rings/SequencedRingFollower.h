#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

/** Drains one reader cursor of a SequencedRing and notices when the writer has lapped it.

    The writer adds two to a slot's sequence word on every write, so all slots written in one
    lap of the ring carry the same word and the word grows by two from one lap to the next.
    Knowing the word of the record it took last, the follower therefore knows the word the
    next record must carry: the same, or two more where the cursor wraps to slot 0. Any other
    word means the writer came round and overwrote records this reader never saw (or is
    overwriting one right now). The follower then reports the loss, moves its cursor to the
    newest half of the ring and goes on from there, so a stretch with a hole in it is never
    handed on as if it were continuous signal.

    The expected word lives in the ring beside the cursor, so readers that share a cursor may
    each have a follower and split the records between them as one would take them. Followers
    of one cursor are used from one thread at a time; the writer is never waited for. */
template <typename Ring>
class SequencedRingFollower
{
public:
    using Values = typename Ring::Values;

    SequencedRingFollower (Ring& ringToFollow, int cursorToOwn) noexcept
        : ring (ringToFollow), cursor (cursorToOwn)
    {
        restart();
    }

    /** Drops whatever waits and starts again at the newest record. */
    void restart() noexcept { restartKeeping (0); }

    /** Starts again with only the newest records waiting (at most a ring less one). */
    void restartKeeping (int newestToKeep) noexcept
    {
        if (! ring.isValidCursor (cursor))
            return;

        constexpr auto mask = Ring::numSlots - 1;
        const auto keep = newestToKeep < 0 ? 0 : (newestToKeep > mask ? mask : newestToKeep);
        const auto w = ring.writeIndex.load (std::memory_order_acquire);
        const auto newest = (w - 1) & mask;
        const auto start = (w - keep) & mask;
        const auto newestWord = ring.slots[(size_t) newest].sequence.load (std::memory_order_acquire);

        // Slots from start up to the newest one were written in the newest one's lap, or (when
        // the run wraps past slot 0) in the lap before. With nothing kept, the next record
        // continues the newest one's lap, or starts the next lap at slot 0. A stale word (the
        // writer lapped us again meanwhile) is caught by the first take.
        std::uint32_t expected;
        if (keep == 0)
            expected = w == 0 ? newestWord + 2u : newestWord;
        else
            expected = start <= newest ? newestWord : newestWord - 2u;

        ring.readSequence[(size_t) cursor].store (expected, std::memory_order_release);
        ring.readIndex[(size_t) cursor].store (start, std::memory_order_release);
    }

    /** Records waiting for this cursor, as far as the write index tells (a lapped reader
        sees too few; take finds out). */
    int getNumAvailable() const noexcept { return ring.getNumAvailable (cursor); }

    /** Takes up to maxRecords waiting records, oldest first, into destination. Stops early at
        a record the writer is rewriting. When records were lost since the last take, lost is
        set and reading goes on from the newest half ring: the records returned (if any) then
        start there. Returns the number of records copied. */
    int take (Values* destination, int maxRecords, bool& lost) noexcept
    {
        lost = false;
        if (! ring.isValidCursor (cursor) || maxRecords <= 0)
            return 0;

        auto& cursorWord = ring.readIndex[(size_t) cursor];
        auto& expectedWord = ring.readSequence[(size_t) cursor];
        auto r = cursorWord.load (std::memory_order_acquire);
        auto expectedSequence = expectedWord.load (std::memory_order_acquire);
        int taken = 0;

        while (taken < maxRecords)
        {
            const auto w = ring.writeIndex.load (std::memory_order_acquire);
            if (((w - r) & (Ring::numSlots - 1)) == 0)
                break;

            const auto& slot = ring.slots[(size_t) r];
            const auto s1 = slot.sequence.load (std::memory_order_acquire);

            if (s1 != expectedSequence)
            {
                // Overwritten, or being overwritten, before we read it: the hole starts here.
                // (A word below the expected one cannot follow a complete record; it means the
                // expectation itself is stale, which a restart mends the same way.)
                if (lost || taken > 0)
                    break; // hand over what was contiguous; the next take reports the loss
                lost = true;
                restartKeeping (Ring::numSlots / 2);
                r = cursorWord.load (std::memory_order_acquire);
                expectedSequence = expectedWord.load (std::memory_order_acquire);
                continue;
            }

            Values values;
            slot.payload.load (values);
            std::atomic_thread_fence (std::memory_order_acquire);
            if (slot.sequence.load (std::memory_order_relaxed) != s1)
                continue; // rewritten while we read: the word check above sees the new lap

            destination[taken++] = values;
            r = (r + 1) & (Ring::numSlots - 1);
            if (r == 0)
            {
                expectedSequence += 2u;
                expectedWord.store (expectedSequence, std::memory_order_release);
            }
            cursorWord.store (r, std::memory_order_release);
        }

        return taken;
    }

private:
    Ring& ring;
    const int cursor;
};
