#pragma once

/** Counts its owner as a reader of at most one ring at a time (see SequencedRing::addReader),
    and of none once destroyed, so a writer that skips unread rings never writes for an owner
    that has gone or moved on. One owner moves it; the counting itself is thread-safe. */
template <typename Ring>
class RingReaderRegistration
{
public:
    RingReaderRegistration() = default;
    ~RingReaderRegistration() { follow (nullptr); }

    RingReaderRegistration (const RingReaderRegistration&) = delete;
    RingReaderRegistration& operator= (const RingReaderRegistration&) = delete;

    /** Reads this ring from now on (none for nullptr). */
    void follow (Ring* ring) noexcept
    {
        if (ring == followed)
            return;

        if (followed != nullptr)
            followed->removeReader();
        followed = ring;
        if (followed != nullptr)
            followed->addReader();
    }

private:
    Ring* followed = nullptr;
};
