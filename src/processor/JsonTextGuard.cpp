#include "processor/JsonTextGuard.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace JsonTextGuard
{
namespace
{
/** For a JSON number outside a double's range: whether it lies below it (its first significant
    digit is at or after the decimal point, less the exponent, some hundreds of places down). */
bool isBelowDoubleRange (const char* text, const char* end)
{
    long digitsBeforePoint = 0, zerosAfterPoint = 0;
    bool afterPoint = false, significant = false;
    auto p = text + (*text == '-' ? 1 : 0);

    for (; p < end && *p != 'e' && *p != 'E'; ++p)
    {
        if (*p == '.')
        {
            afterPoint = true;
            continue;
        }

        if (! significant && *p == '0')
        {
            zerosAfterPoint += afterPoint ? 1 : 0;
            continue;
        }

        significant = true;
        digitsBeforePoint += afterPoint ? 0 : 1;
    }

    long exponent = 0;
    if (p < end)
        exponent = juce::jlimit (-100000000L, 100000000L, std::strtol (std::string (p + 1, end).c_str(), nullptr, 10));

    return ! significant || exponent + (digitsBeforePoint > 0 ? digitsBeforePoint : -zerosAfterPoint) <= 0;
}

/** Builds the framework's value from the parser's events, with its own stack of open arrays
    and objects; stops the parser as soon as that stack would grow past the limit. */
class ValueBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ValueBuilder>
{
public:
    explicit ValueBuilder (int maxDepthToUse) : maxDepth (maxDepthToUse) { open.reserve (16); }

    bool Null() { return add ({}); }
    bool Bool (bool b) { return add (b); }

    // Numbers arrive as their text, already checked against the grammar, and are converted
    // here: correctly rounded and without the library's own conversion, which misbehaves on a
    // zero with a large negative exponent.
    bool RawNumber (const char* text, rapidjson::SizeType length, bool)
    {
        const auto* end = text + length;
        const bool isInteger = std::find_if (text, end, [] (char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;

        if (isInteger)
        {
            juce::int64 integer = 0;
            if (const auto [last, error] = std::from_chars (text, end, integer); error == std::errc() && last == end)
                return add (integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max()
                                ? juce::var ((int) integer)
                                : juce::var (integer));
        }

        double number = 0.0;
        const auto [last, error] = std::from_chars (text, end, number);

        if (error == std::errc() && last == end)
            return add (number);

        if (error != std::errc::result_out_of_range)
            return false;

        // Out of range reads as zero or infinity, as the framework's parser reads it: its writer
        // rounds the largest doubles up past the range when it writes them.
        const bool negative = *text == '-';
        if (isBelowDoubleRange (text, end))
            return add (negative ? -0.0 : 0.0);
        return add (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }

    bool String (const char* text, rapidjson::SizeType length, bool)
    {
        // A NUL would cut the framework's string short and silently change the value.
        if (std::memchr (text, 0, length) != nullptr)
            return false;
        return add (juce::String::fromUTF8 (text, (int) length));
    }

    bool Key (const char* text, rapidjson::SizeType length, bool)
    {
        // The framework's property names cannot be empty.
        if (length == 0 || std::memchr (text, 0, length) != nullptr)
            return false;
        pendingKey = juce::Identifier (juce::String::fromUTF8 (text, (int) length));
        return true;
    }

    bool StartObject() { return push (juce::var (new juce::DynamicObject())); }
    bool StartArray() { return push (juce::var (juce::Array<juce::var>())); }
    bool EndObject (rapidjson::SizeType) { return pop(); }
    bool EndArray (rapidjson::SizeType) { return pop(); }

    bool wentTooDeep() const { return tooDeep; }
    juce::var takeRoot() { return std::move (root); }

private:
    bool add (juce::var value)
    {
        if (open.empty())
            root = std::move (value);
        else if (auto* array = open.back().getArray())
            array->add (std::move (value));
        else
            open.back().getDynamicObject()->setProperty (pendingKey, std::move (value));
        return true;
    }

    bool push (juce::var container)
    {
        if ((int) open.size() >= maxDepth)
        {
            tooDeep = true;
            return false;
        }

        // Values share their array or object, so the copy added to the parent is the one filled.
        add (container);
        open.push_back (std::move (container));
        return true;
    }

    bool pop()
    {
        open.pop_back();
        return true;
    }

    const int maxDepth;
    std::vector<juce::var> open;
    juce::Identifier pendingKey;
    juce::var root;
    bool tooDeep = false;
};

/** The framework's JSON writer, which writes every file the program keeps, escapes the bell
    character as "\a"; spelt in standard JSON so that such a file reads back. A backslash that
    ends an odd run escapes the next character, inside a string or not (outside one the text is
    not JSON either way), so no knowledge of where strings lie is needed. */
std::string withStandardBellEscapes (const char* text)
{
    std::string result;
    int backslashes = 0;

    for (auto p = text; *p != 0; ++p)
    {
        if (*p == 'a' && backslashes % 2 == 1)
            result += "u0007";
        else
            result += *p;

        backslashes = *p == '\\' ? backslashes + 1 : 0;
    }

    return result;
}
} // namespace

Outcome parse (const juce::String& text, juce::var& value, int maxDepth)
{
    value = juce::var();

    const auto standard = text.contains ("\\a") ? withStandardBellEscapes (text.toRawUTF8()) : std::string();
    const auto start = juce::CharPointer_UTF8 (standard.empty() ? text.toRawUTF8() : standard.c_str()).findEndOfWhitespace();

    if (start.isEmpty())
        return Outcome::parsed;

    // Only an object or an array is a document; a bare string or number is not.
    if (*start != '{' && *start != '[')
        return Outcome::invalid;

    ValueBuilder builder (maxDepth);
    rapidjson::Reader reader;
    rapidjson::StringStream stream (start.getAddress());
    constexpr auto flags = rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag
                           | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

    if (reader.Parse<flags> (stream, builder).IsError())
        return builder.wentTooDeep() ? Outcome::refused : Outcome::invalid;

    value = builder.takeRoot();
    return Outcome::parsed;
}

Outcome parse (const juce::File& file, juce::var& value, juce::int64 maxBytes)
{
    value = juce::var();

    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return Outcome::refused;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() > maxBytes)
        return Outcome::refused;

    return parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()), value);
}
} // namespace JsonTextGuard
