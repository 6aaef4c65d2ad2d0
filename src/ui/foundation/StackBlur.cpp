/*
 * Blurs 32-bit images in place with triangular weights: a pixel at distance d from the centre
 * counts radius + 1 - d times. apply() checks the image, limits the radius and runs blurLine()
 * over the rows, then over the columns of that result. blurLine() slides a ring of pixels along
 * the line and updates running sums per channel instead of adding up the whole window again. The
 * two tables turn the weighted sum into an average by a multiplication and a shift.
 */
#include "ui/foundation/StackBlur.h"

#include <cstring>
#include <vector>

namespace StackBlur
{
// Indexed by radius and valid only with the stackBlurShr entry at the same index. For radius 2 the
// weights 1, 2, 3, 2, 1 add up to 9, and 456 / 2^12 is about 1 / 9: a flat line of 255 gives 2295
// * 456 >> 12 = 255.
const juce::uint16 stackBlurMul[maxRadius + 1] = {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259
};

// The shift rises by one where the multiplier would otherwise fall to 256 or less: from radius 180
// to 181 the pair goes from 257 and 23 to 507 and 24.
const juce::uint8 stackBlurShr[maxRadius + 1] = {
    9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17,
    17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24
};

namespace
{
// One row or column: count pixels of four bytes, step bytes apart, blurred in place. The
// stack holds the 2r + 1 pixels around the current one; pixels are read r + 1 places ahead
// of the one written, so the pass needs no second buffer.
void blurLine (juce::uint8* first, int count, int step, int radius, juce::uint8* stack)
{
    const int size = 2 * radius + 1;
    const juce::uint64 mul = stackBlurMul[radius];
    const int shr = stackBlurShr[radius];
    const auto pixel = [&] (int index) { return first + (size_t) juce::jlimit (0, count - 1, index) * (size_t) step; };

    // sum is the weighted total of the stack, sumOut the plain total of the centre and the entries
    // before it, sumIn that of the entries after it. Moving on by one pixel changes each weight by
    // one, so whole sums can be subtracted and added.
    juce::uint64 sum[4] {}, sumIn[4] {}, sumOut[4] {};

    for (int i = 0; i <= radius; ++i) // left half and centre: the first pixel repeated
    {
        std::memcpy (stack + 4 * i, first, 4);

        for (int c = 0; c < 4; ++c)
        {
            sum[c] += (juce::uint64) first[c] * (juce::uint64) (i + 1);
            sumOut[c] += first[c];
        }
    }

    // The right half has weights radius down to 1. With radius 1 and pixels 10, 20, 30, sum
    // becomes 10 + 20 + 20 = 50, and the first result is 50 * 512 >> 11 = 12.
    for (int i = 1; i <= radius; ++i)
    {
        const auto* p = pixel (i);
        std::memcpy (stack + 4 * (i + radius), p, 4);

        for (int c = 0; c < 4; ++c)
        {
            sum[c] += (juce::uint64) p[c] * (juce::uint64) (radius + 1 - i);
            sumIn[c] += p[c];
        }
    }

    int stackPointer = radius;
    int stackStart = 0; // the oldest entry, (stackPointer + size - radius) % size
    const auto* last = first + (size_t) (count - 1) * (size_t) step;
    const auto* ahead = pixel (radius + 1);
    auto* out = first;

    for (int x = 0; x < count; ++x, out += step)
    {
        for (int c = 0; c < 4; ++c)
            out[c] = (juce::uint8) ((sum[c] * mul) >> shr);

        auto* slot = stack + 4 * stackStart;

        for (int c = 0; c < 4; ++c)
        {
            // The order matters: sumOut must still hold the oldest entry when it is taken from
            // sum, and sumIn must already hold the new pixel when it is added. In the example, 50
            // - 20 + (20 + 30) = 80, which gives 20.
            sum[c] -= sumOut[c];
            sumOut[c] -= slot[c];
            slot[c] = ahead[c];
            sumIn[c] += ahead[c];
            sum[c] += sumIn[c];
        }

        if (x + radius + 1 < count - 1)
            ahead += step;
        else
            ahead = last;

        if (++stackPointer == size)
            stackPointer = 0;

        if (++stackStart == size)
            stackStart = 0;

        const auto* centre = stack + 4 * stackPointer;

        // The entry that has just become the centre changes sides, since its weight falls from the
        // next step on.
        for (int c = 0; c < 4; ++c)
        {
            sumOut[c] += centre[c];
            sumIn[c] -= centre[c];
        }
    }
}
} // namespace

void apply (juce::Image& image, int radius)
{
    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return;

    radius = juce::jlimit (0, maxRadius, radius);

    if (radius == 0)
        return;

    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    if (data.pixelStride != 4)
        return;

    std::vector<juce::uint8> stack ((size_t) (2 * radius + 1) * 4);

    for (int y = 0; y < data.height; ++y)
        blurLine (data.getLinePointer (y), data.width, data.pixelStride, radius, stack.data());

    // A step of one line stride makes blurLine() walk down a column; it refills the whole stack
    // first, so one buffer serves both passes.
    for (int x = 0; x < data.width; ++x)
        blurLine (data.getPixelPointer (x, 0), data.height, data.lineStride, radius, stack.data());
}
} // namespace StackBlur
