/*
 * Finds the run-time address of a function in a loaded ELF object by joining two sources: the
 * dynamic loader knows where the object was placed, and the file on disk holds the symbol's
 * link-time value. findLoadedFunction resolves the path, walks the loaded objects for a match,
 * then scans the file's symbol table. A step that finds nothing ends the search with null.
 */
#include "support/LoadedLibrarySymbol.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <link.h>

namespace mendora::test
{
namespace
{
// Carries the wanted path into the loader callback and the result back out. A bias of 0 is a valid
// result, so found records the match separately.
struct LoadSearch
{
    juce::String path;
    ElfW (Addr) bias = 0;
    bool found = false;
};

// Resolves symbolic links and relative parts so that two spellings of one file compare equal.
// Failure gives an empty string, which findLoadedFunction rejects before searching, since it would
// otherwise equal any loaded name that fails to resolve.
juce::String canonicalPath (const char* path)
{
    char resolved[PATH_MAX];
    return ::realpath (path, resolved) != nullptr ? juce::String (resolved) : juce::String();
}

// Returning 0 lets dl_iterate_phdr go on to the next object; 1 ends the walk.
int matchLoadedObject (dl_phdr_info* info, size_t, void* context)
{
    auto& search = *static_cast<LoadSearch*> (context);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == 0)
        return 0;
    if (canonicalPath (info->dlpi_name) != search.path)
        return 0;
    search.bias = info->dlpi_addr;
    search.found = true;
    return 1;
}

/** Offset of the symbol in the object's .symtab, or 0. */
ElfW (Addr) symbolValue (const juce::MemoryBlock& image, const char* name)
{
    const auto* bytes = static_cast<const char*> (image.getData());
    const auto size = image.getSize();
    if (size < sizeof (ElfW (Ehdr)))
        return 0;

    ElfW (Ehdr) header;
    // Headers and symbols are copied out rather than cast in place, because nothing guarantees
    // their alignment within the image.
    std::memcpy (&header, bytes, sizeof header);
    if (std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_shentsize != sizeof (ElfW (Shdr))
        || header.e_shoff + (size_t) header.e_shnum * sizeof (ElfW (Shdr)) > size)
        return 0;

    auto section = [&] (size_t index)
    {
        ElfW (Shdr) s;
        std::memcpy (&s, bytes + header.e_shoff + index * sizeof (ElfW (Shdr)), sizeof s);
        return s;
    };

    for (size_t i = 0; i < header.e_shnum; ++i)
    {
        const auto table = section (i);
        // For a symbol table, sh_link is the section index of the string table holding its names.
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header.e_shnum || table.sh_offset + table.sh_size > size)
            continue;
        const auto strings = section (table.sh_link);
        if (strings.sh_offset + strings.sh_size > size)
            continue;

        for (size_t at = 0; at + sizeof (ElfW (Sym)) <= table.sh_size; at += sizeof (ElfW (Sym)))
        {
            ElfW (Sym) symbol;
            std::memcpy (&symbol, bytes + table.sh_offset + at, sizeof symbol);
            if (ELF64_ST_TYPE (symbol.st_info) != STT_FUNC || symbol.st_name >= strings.sh_size)
                continue;
            const auto* symbolName = bytes + strings.sh_offset + symbol.st_name;
            // The limit is what remains of the string table, so a name without a terminator is not
            // read past its end: offset 90 in a table of 100 bytes compares at most 10.
            if (std::strncmp (symbolName, name, strings.sh_size - symbol.st_name) == 0)
                return symbol.st_value;
        }
    }
    return 0;
}
} // namespace

void* findLoadedFunction (const juce::File& sharedObject, const char* mangledName)
{
    LoadSearch search { canonicalPath (sharedObject.getFullPathName().toRawUTF8()) };
    if (search.path.isEmpty())
        return nullptr;
    dl_iterate_phdr (matchLoadedObject, &search);
    if (! search.found)
        return nullptr;

    juce::MemoryBlock image;
    if (! sharedObject.loadFileAsData (image))
        return nullptr;

    const auto value = symbolValue (image, mangledName);
    // For example, bias 0x7f0000000000 and value 0x1200 give 0x7f0000001200.
    return value != 0 ? reinterpret_cast<void*> (search.bias + value) : nullptr;
}
} // namespace mendora::test
