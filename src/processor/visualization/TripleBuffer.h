#pragma once

#include <array>
#include <atomic>

namespace ZAROVisualization
{
/** Hands the newest result of an analysis to its paint without either side ever waiting: the
    writer fills its back buffer and publishes it, the reader adopts the newest published
    buffer when it wants one and reads it for as long as it likes. Results published in
    between are skipped, never torn.

    One writer and one reader at a time (the writer side may move between threads when the
    writers are serialised by a lock of their own). T is copied by neither side; a writer
    fills back() completely before each publish, since back() holds an older result. */
template <typename T>
class TripleBuffer
{
public:
    /** Writer: the buffer to fill next. */
    T& back() noexcept { return buffers[(size_t) backIndex]; }

    /** Writer: makes the back buffer the newest result and takes a free one as the next back. */
    void publish() noexcept
    {
        backIndex = middle.exchange (backIndex | freshBit, std::memory_order_acq_rel) & indexMask;
    }

    /** Reader: whether a result newer than front() has been published. */
    bool hasNewResult() const noexcept { return (middle.load (std::memory_order_acquire) & freshBit) != 0; }

    /** Reader: adopts the newest published result; false (front unchanged) when there is none. */
    bool acquire() noexcept
    {
        if (! hasNewResult())
            return false;

        frontIndex = middle.exchange (frontIndex, std::memory_order_acq_rel) & indexMask;
        return true;
    }

    /** Reader: the result adopted last (a default T before the first). */
    const T& front() const noexcept { return buffers[(size_t) frontIndex]; }

private:
    static constexpr int indexMask = 3;
    static constexpr int freshBit = 4;

    std::array<T, 3> buffers {};
    int backIndex = 0;
    int frontIndex = 1;
    std::atomic<int> middle { 2 };
};
} // namespace ZAROVisualization
