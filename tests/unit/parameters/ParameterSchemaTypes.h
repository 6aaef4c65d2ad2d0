#pragma once

#include <vector>

namespace mendora::test
{
enum class Kind
{
    Float,
    Bool,
    Choice,
    Int
};

/** One host parameter as the product documents it. Bool ranges are 0..1, choice ranges
    0..count-1; the default is the unnormalised value (choice index, 0/1 for a boolean). */
struct ExpectedParameter
{
    int index;
    const char* identifier;
    const char* name;
    Kind kind;
    float minimum;
    float maximum;
    float interval;
    float skew;
    float defaultValue;
    bool automatable;
    bool meta;
    std::vector<const char*> choices;
    int versionHint;
};
} // namespace mendora::test
