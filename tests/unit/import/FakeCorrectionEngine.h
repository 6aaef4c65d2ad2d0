#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace mendora::test
{
/** Stands in for the correction engine's curve hand-over: normalises like the engine and
    records what would be stored. */
struct FakeCorrectionEngine
{
    struct StoredCurve
    {
        std::vector<float> frequencies, leftDb, rightDb;
        juce::String name;
        bool rebuild = false;
    };

    bool normaliseCorrectionCurves (std::vector<float>& f, std::vector<float>& l, std::vector<float>& r)
    {
        ++normaliseCalls;

        if (f.size() < 2 || f.size() != l.size() || f.size() != r.size())
            return false;

        std::vector<size_t> order;

        for (size_t i = 0; i < f.size(); ++i)
            if (std::isfinite (f[i]) && std::isfinite (l[i]) && std::isfinite (r[i]) && f[i] > 0.0f)
                order.push_back (i);

        std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return f[a] < f[b]; });

        std::vector<float> nf, nl, nr;

        for (auto i : order)
        {
            if (! nf.empty() && std::abs ((double) f[i] - (double) nf.back()) < 1.0e-4)
            {
                nl.back() = l[i];
                nr.back() = r[i];
                continue;
            }

            nf.push_back (f[i]);
            nl.push_back (l[i]);
            nr.push_back (r[i]);
        }

        f = std::move (nf);
        l = std::move (nl);
        r = std::move (nr);
        return f.size() >= 2;
    }

    void storeCorrectionBlobInVTS (const std::vector<float>& f,
                                   const std::vector<float>& l,
                                   const std::vector<float>& r,
                                   const juce::String& name,
                                   bool rebuild)
    {
        ++storeCalls;
        stored = { f, l, r, name, rebuild };
    }

    int normaliseCalls = 0;
    int storeCalls = 0;
    StoredCurve stored;
};
} // namespace mendora::test
