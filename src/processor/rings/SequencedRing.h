#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

/** A fixed ring of records that one writer (the audio thread) fills without ever waiting, and
    that any number of readers drain through cursors of their own.

    Every slot starts with a sequence word that the writer makes odd before it touches the
    payload and even again afterwards, so a reader can tell a record that is being overwritten
    from a complete one. Payload fields are relaxed atomics: a torn read is detected by the
    sequence word, never by luck.

    Payload must provide store (const Values&) and load (Values&) over relaxed atomics, and a
    nested type Values with plain fields. */
template <typename Payload, int NumSlots, int MaxReadCursors>
class SequencedRing
{
public:
    static_assert ((NumSlots & (NumSlots - 1)) == 0, "slot count must be a power of two");

    using Values = typename Payload::Values;
    static constexpr int numSlots = NumSlots;
    static constexpr int maxReadCursors = MaxReadCursors;

    struct Slot
    {
        std::atomic<std::uint32_t> sequence { 0 };
        Payload payload;
    };

    explicit SequencedRing (int numberOfReadCursors = MaxReadCursors)
        : numReadCursors (numberOfReadCursors < 1 ? 1 : (numberOfReadCursors > MaxReadCursors ? MaxReadCursors : numberOfReadCursors))
    {
        // Every slot is written once, so all sequence words are even before any reader looks.
        const Values zero {};

        for (int i = 0; i < NumSlots; ++i)
            write (zero);

        writeIndex.store (0, std::memory_order_release);

        for (auto& cursor : readIndex)
            cursor.store (0, std::memory_order_release);
    }

    SequencedRing (const SequencedRing&) = delete;
    SequencedRing& operator= (const SequencedRing&) = delete;

    int getNumReadCursors() const noexcept { return numReadCursors; }

    /** Readers following the ring now (a tap, a view's intake): a writer that feeds many rings
        may leave out the ones nobody reads. Any thread; counted, so readers never clash. */
    void addReader() noexcept { readers.fetch_add (1, std::memory_order_acq_rel); }
    void removeReader() noexcept { readers.fetch_sub (1, std::memory_order_acq_rel); }
    bool hasReaders() const noexcept { return readers.load (std::memory_order_acquire) > 0; }

    /** Writer side: publishes one record and moves on. Never reads a cursor. */
    void write (const Values& values) noexcept
    {
        const auto w = writeIndex.load (std::memory_order_relaxed);
        auto& slot = slots[(size_t) w];
        const auto s = slot.sequence.load (std::memory_order_relaxed);
        slot.sequence.store (s + 1, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);
        slot.payload.store (values);
        slot.sequence.store (s + 2, std::memory_order_release);
        writeIndex.store ((w + 1) & (NumSlots - 1), std::memory_order_release);
    }

    /** Writer side: publishes `count` records, the i-th filled in by `fillRecord (i, values)`,
        slot by slot as write() does, and moves the write index once at the end. A reader sees
        the batch when it is complete; one behind by the whole ring still sees torn slots as such. */
    template <typename FillRecord>
    void writeBatch (int count, FillRecord&& fillRecord) noexcept
    {
        auto w = writeIndex.load (std::memory_order_relaxed);
        Values values {};

        for (int i = 0; i < count; ++i)
        {
            auto& slot = slots[(size_t) w];
            const auto s = slot.sequence.load (std::memory_order_relaxed);
            slot.sequence.store (s + 1, std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_release);
            fillRecord (i, values);
            slot.payload.store (values);
            slot.sequence.store (s + 2, std::memory_order_release);
            w = (w + 1) & (NumSlots - 1);
        }

        writeIndex.store (w, std::memory_order_release);
    }

    /** Records waiting for the given cursor; a reader exactly NumSlots behind sees 0. */
    int getNumAvailable (int cursor) const noexcept
    {
        if (! isValidCursor (cursor))
            return 0;

        const auto w = writeIndex.load (std::memory_order_acquire);
        const auto r = readIndex[(size_t) cursor].load (std::memory_order_acquire);
        return (w - r) & (NumSlots - 1);
    }

    /** Moves a cursor to the write index, for readers that want only fresh records. */
    void skipToNewest (int cursor) noexcept
    {
        if (isValidCursor (cursor))
            readIndex[(size_t) cursor].store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    }

    /** Moves a cursor forward so that only the newest records remain for it (none past what
        it had). Returns how many records it passed over. */
    int skipToNewest (int cursor, int recordsToKeep) noexcept
    {
        if (! isValidCursor (cursor))
            return 0;

        const auto w = writeIndex.load (std::memory_order_acquire);
        const auto available = (w - readIndex[(size_t) cursor].load (std::memory_order_acquire)) & (NumSlots - 1);
        const auto keep = recordsToKeep < 0 ? 0 : (recordsToKeep < available ? recordsToKeep : available);
        readIndex[(size_t) cursor].store ((w - keep) & (NumSlots - 1), std::memory_order_release);
        return available - keep;
    }

    /** One drain through a cursor: takes up to maxRecords complete records, handing each to the
        consumer. A record that stays torn after one retry ends the drain and is retried at the
        next one. Returns the number of records taken. */
    template <typename Consumer>
    int drain (int cursor, int maxRecords, Consumer&& consumer) noexcept
    {
        if (! isValidCursor (cursor))
            return 0;

        auto& cursorWord = readIndex[(size_t) cursor];
        const auto w = writeIndex.load (std::memory_order_acquire);
        auto r = cursorWord.load (std::memory_order_acquire);
        const auto available = (w - r) & (NumSlots - 1);
        const auto limit = maxRecords < 0 ? available : (available < maxRecords ? available : maxRecords);

        int taken = 0;
        Values values {};

        while (taken < limit && ((writeIndex.load (std::memory_order_acquire) - r) & (NumSlots - 1)) > 0)
        {
            if (! readSlot (r, values) && ! readSlot (r, values))
                break;

            r = (r + 1) & (NumSlots - 1);
            cursorWord.store (r, std::memory_order_release);
            ++taken;
            consumer (values);
        }

        return taken;
    }

    /** Reads one slot without taking it: true when the record was complete. */
    bool readSlot (int index, Values& values) const noexcept
    {
        const auto& slot = slots[(size_t) (index & (NumSlots - 1))];
        const auto s1 = slot.sequence.load (std::memory_order_acquire);

        if ((s1 & 1u) != 0)
            return false;

        slot.payload.load (values);
        std::atomic_thread_fence (std::memory_order_acquire);
        return slot.sequence.load (std::memory_order_relaxed) == s1;
    }

    bool isValidCursor (int cursor) const noexcept { return cursor >= 0 && cursor < numReadCursors; }

    std::array<Slot, (size_t) NumSlots> slots;
    std::atomic<std::int32_t> writeIndex { 0 };
    std::array<std::atomic<std::int32_t>, (size_t) MaxReadCursors> readIndex {};
    // The sequence word the record at each cursor must carry, for the followers of that
    // cursor (see SequencedRingFollower): kept beside the cursor, so followers sharing it agree.
    std::array<std::atomic<std::uint32_t>, (size_t) MaxReadCursors> readSequence {};

private:
    const int numReadCursors;
    std::atomic<int> readers { 0 };
};

namespace RingPayloads
{
/** Left and right output sample. */
struct StereoPair
{
    struct Values
    {
        float left = 0.0f, right = 0.0f;
    };

    void store (const Values& v) noexcept
    {
        left.store (v.left, std::memory_order_relaxed);
        right.store (v.right, std::memory_order_relaxed);
    }

    void load (Values& v) const noexcept
    {
        v.left = left.load (std::memory_order_relaxed);
        v.right = right.load (std::memory_order_relaxed);
    }

    std::atomic<float> left { 0.0f }, right { 0.0f };
};

/** Input pair, output pair and the two gain factors of one frame. */
struct MeterFrame
{
    struct Values
    {
        float inputLeft = 0.0f, inputRight = 0.0f, outputLeft = 0.0f, outputRight = 0.0f;
        float gainA = 0.0f, gainB = 0.0f;
    };

    void store (const Values& v) noexcept
    {
        inputLeft.store (v.inputLeft, std::memory_order_relaxed);
        inputRight.store (v.inputRight, std::memory_order_relaxed);
        outputLeft.store (v.outputLeft, std::memory_order_relaxed);
        outputRight.store (v.outputRight, std::memory_order_relaxed);
        gainA.store (v.gainA, std::memory_order_relaxed);
        gainB.store (v.gainB, std::memory_order_relaxed);
    }

    void load (Values& v) const noexcept
    {
        v.inputLeft = inputLeft.load (std::memory_order_relaxed);
        v.inputRight = inputRight.load (std::memory_order_relaxed);
        v.outputLeft = outputLeft.load (std::memory_order_relaxed);
        v.outputRight = outputRight.load (std::memory_order_relaxed);
        v.gainA = gainA.load (std::memory_order_relaxed);
        v.gainB = gainB.load (std::memory_order_relaxed);
    }

    std::atomic<float> inputLeft { 0.0f }, inputRight { 0.0f }, outputLeft { 0.0f }, outputRight { 0.0f };
    std::atomic<float> gainA { 0.0f }, gainB { 0.0f };
};

/** A meter frame stamped with the running sample count. */
struct WaveformFrame
{
    struct Values : MeterFrame::Values
    {
        std::uint64_t sampleIndex = 0;
    };

    void store (const Values& v) noexcept
    {
        frame.store (v);
        sampleIndex.store (v.sampleIndex, std::memory_order_relaxed);
    }

    void load (Values& v) const noexcept
    {
        frame.load (v);
        v.sampleIndex = sampleIndex.load (std::memory_order_relaxed);
    }

    MeterFrame frame;
    std::atomic<std::uint64_t> sampleIndex { 0 };
};
} // namespace RingPayloads
