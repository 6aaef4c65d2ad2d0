/*
 * Keeps a std::vector and its one or two extents in step, so numel equals the product of the
 * extents after each set_size or push_back. The index operators check no bounds, and at finds its
 * element through the row count: column 1 of a 3-row matrix starts at element 3.
 */
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace coder
{
/** The growable array of the loudness core: a list (N = 1) or a matrix of rows x columns
    (N = 2) stored column after column. Shrinking keeps the capacity. */
template <typename T, int N>
class array
{
    static_assert (N == 1 || N == 2, "lists and matrices only");

public:
    array() = default;

    void set_size (int n)
    {
        static_assert (N == 1, "a list has one extent");
        extents[0] = n < 0 ? 0 : n;
        resizeStorage();
    }

    void set_size (int rows, int columns)
    {
        static_assert (N == 2, "a matrix has two extents");
        extents[0] = rows < 0 ? 0 : rows;
        extents[1] = columns < 0 ? 0 : columns;
        resizeStorage();
    }

    void push_back (const T& value)
    {
        static_assert (N == 1, "only lists grow by one");
        // Growth may move the storage, so pointers taken from data() before the call may no longer
        // hold.
        storage.push_back (value);
        extents[0] = (int) storage.size();
    }

    int size (int dimension) const { return extents[dimension]; }
    int numel() const { return (int) storage.size(); }
    bool empty() const { return storage.empty(); }

    T* data() { return storage.data(); }
    const T* data() const { return storage.data(); }

    T& operator[] (int i) { return storage[(std::size_t) i]; }
    const T& operator[] (int i) const { return storage[(std::size_t) i]; }

    T& at (int row, int column) { return storage[(std::size_t) (column * extents[0] + row)]; }
    const T& at (int row, int column) const { return storage[(std::size_t) (column * extents[0] + row)]; }

private:
    void resizeStorage()
    {
        std::size_t count = 1;
        for (int d = 0; d < N; ++d)
            count *= (std::size_t) extents[d];
        // Old elements keep their linear position and added ones become T {}, so changing the row
        // count of a filled matrix puts its values under other row and column numbers.
        storage.resize (count, T {});
    }

    std::vector<T> storage;
    int extents[static_cast<std::size_t> (N)] {};
};
} // namespace coder
