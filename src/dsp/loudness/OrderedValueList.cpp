/*
 * Keeps weighted keys sorted across a row of chunks, each sorted in itself and none overlapping
 * the next except in equal keys. Insertion finds one chunk by its largest key and splits it when
 * it grows too long. The queries pass over whole chunks by their end keys, sizes and stored weight
 * sums, and search at most one chunk in detail.
 */
#include "dsp/loudness/OrderedValueList.h"

#include <algorithm>
#include <cassert>

void OrderedValueList::clear()
{
    chunks.clear();
    total = 0;
}

void OrderedValueList::insert (double key, double weight)
{
    if (chunks.empty())
        chunks.emplace_back();

    // The first chunk whose largest key exceeds the new one takes it; equal keys go behind.
    auto it = std::partition_point (chunks.begin(), chunks.end(),
                                    [key] (const Chunk& c) { return ! c.keys.empty() && c.keys.back() <= key; });
    // A key no smaller than all stored ones has no such chunk and is appended to the last.
    if (it == chunks.end())
        it = std::prev (chunks.end());

    auto& c = *it;
    const auto pos = std::upper_bound (c.keys.begin(), c.keys.end(), key) - c.keys.begin();
    c.keys.insert (c.keys.begin() + pos, key);
    c.weights.insert (c.weights.begin() + pos, weight);
    c.weightSum += weight;
    ++total;

    // The 2049th key splits a chunk into 1024 and 1025 keys.
    if (c.keys.size() > maxChunkSize)
    {
        const auto half = (std::ptrdiff_t) (c.keys.size() / 2);
        Chunk upper;
        upper.keys.assign (c.keys.begin() + half, c.keys.end());
        upper.weights.assign (c.weights.begin() + half, c.weights.end());
        c.keys.resize ((size_t) half);
        c.weights.resize ((size_t) half);

        // Both sums are added up afresh, so rounding errors from earlier insertions do not carry
        // on.
        c.weightSum = 0.0;
        for (auto w : c.weights)
            c.weightSum += w;
        for (auto w : upper.weights)
            upper.weightSum += w;

        // This can move the chunks in memory and leave c and it dangling, so it has to come last.
        chunks.insert (it + 1, std::move (upper));
    }
}

int OrderedValueList::countLess (double x) const
{
    int count = 0;
    for (const auto& c : chunks)
    {
        if (c.keys.empty())
            continue;
        if (c.keys.back() < x)
        {
            count += (int) c.keys.size();
            continue;
        }
        // Later chunks hold no key below x, so the walk ends here: for keys 1, 2, 2, 5 and x = 2
        // the count is 1.
        count += (int) (std::lower_bound (c.keys.begin(), c.keys.end(), x) - c.keys.begin());
        break;
    }
    return count;
}

double OrderedValueList::kth (int k) const
{
    assert (k >= 0 && k < total);
    for (const auto& c : chunks)
    {
        if (k < (int) c.keys.size())
            return c.keys[(size_t) k];
        k -= (int) c.keys.size();
    }
    return chunks.back().keys.back();
}

double OrderedValueList::weightAbove (double x, int& count) const
{
    double sum = 0.0;
    count = 0;
    for (auto it = chunks.rbegin(); it != chunks.rend(); ++it)
    {
        const auto& c = *it;
        if (c.keys.empty())
            continue;
        if (c.keys.front() > x)
        {
            sum += c.weightSum;
            count += (int) c.keys.size();
            continue;
        }
        // Keys equal to x stay out, and all earlier chunks hold only keys up to x.
        const auto first = std::upper_bound (c.keys.begin(), c.keys.end(), x) - c.keys.begin();
        for (auto i = (size_t) first; i < c.keys.size(); ++i)
            sum += c.weights[i];
        count += (int) (c.keys.size() - (size_t) first);
        break;
    }
    return sum;
}
