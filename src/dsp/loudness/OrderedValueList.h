#pragma once

#include <cstddef>
#include <vector>

/** A multiset of doubles kept in ascending order, each with a weight, in chunks of bounded
    size: inserting, counting below a bound, the k-th smallest value and the weight above a
    bound all stay cheap as the list grows to millions of entries. NaN keys are not allowed. */
class OrderedValueList
{
public:
    void clear();
    void insert (double key, double weight = 0.0);

    int size() const noexcept { return total; }

    /** Number of keys strictly below x. */
    int countLess (double x) const;

    /** The k-th smallest key, 0-based; k must lie in 0 ... size() - 1. */
    double kth (int k) const;

    /** Sum of the weights of the keys strictly above x, and their number. */
    double weightAbove (double x, int& count) const;

private:
    struct Chunk
    {
        std::vector<double> keys;
        std::vector<double> weights;
        double weightSum = 0.0;
    };

    static constexpr std::size_t maxChunkSize = 2048;

    std::vector<Chunk> chunks;
    int total = 0;
};
