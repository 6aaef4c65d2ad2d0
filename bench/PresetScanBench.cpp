/*
 * Times listing and sorting a folder of generated preset files against reading a few attributes
 * from the same files with libxml2. Both benchmarks draw on one shared fixture, which writes the
 * files to a temporary folder on first use and deletes them when the program ends. Each checks its
 * count in every iteration, so a run that missed files reports an error instead of a flattering
 * time. The libxml2 half is compiled only where that library is available.
 */
#include <benchmark/benchmark.h>

#include "ui/presets/PresetListing.h"

#if MENDORA_HAVE_LIBXML2
 #include <libxml/parser.h>
 #include <libxml/tree.h>
#endif

#include <vector>

namespace preset_scan_bench
{
// The preset browser scans every preset file on the message thread each time it opens. This
// measures that scan over 2,000 files next to a plain libxml2 parse of the same files, in one run
// so the ratio holds on a busy machine; a scan should stay well under 100 ms.

constexpr int fileCount = 2000;

struct PresetFolderFixture
{
    PresetFolderFixture()
    {
        folder.createDirectory();
        for (int i = 0; i < fileCount; ++i)
        {
            // The index fills the first eight hex digits, so every preset has its own id: file 10
            // gets 0000000a. The same id goes into the file name and the preset_uuid attribute.
            const auto uuid = juce::String::formatted ("%08x-d9cb-469f-a165-70867728950e", i);
            const auto name = "Preset " + juce::String (i);
            juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS name=\"" + name
                               + "\" description=\"Room correction number " + juce::String (i)
                               + "\"\r\n            category=\"POSTDSPEQ\" parameterGroupId=\"POSTDSPEQ\" isFactory=\"0\" version=\"3\"\r\n"
                                 "            client_updated_at=\"2026-01-01T10:00:00.000+01:00\" preset_uuid=\""
                               + uuid + "\"\r\n            lookupId=\"POSTDSPEQ\" postdsp_enabled=\"1\" postdsp_gain_db=\"-3.5\"\r\n"
                                        "            postdsp_wet_dry=\"1.0\" postdsp_fir_size=\"2\" postdsp_use_sos_filters=\"1\"\r\n"
                                        "            postdsp_fir_linear_phase=\"0\" postdsp_sos_oversample=\"0\" postdsp_sos_freq_spacing=\"1\"/>\r\n");
            auto file = userFolder().getChildFile (name + " [id=" + uuid + "].xml");
            // Creates the nested folders below the temporary one for the first file; for later
            // files they already exist.
            file.getParentDirectory().createDirectory();
            file.replaceWithText (text);
            files.push_back (file);
        }
    }

    ~PresetFolderFixture() { folder.deleteRecursively(); }

    // Laid out as the shared tree is, so the group of each file is told from its folders.
    juce::File userFolder() const { return folder.getChildFile ("preset/MendoraEq/USER/POSTDSPEQ"); }

    // A name not yet taken in the temp directory, so the recursive delete in the destructor
    // removes only what this fixture wrote.
    juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("preset_scan_bench", "", false) };
    std::vector<juce::File> files;
};

PresetFolderFixture& fixture()
{
    // Built on the first call and kept, so repeated benchmark runs reuse the files. The benchmarks
    // call this before their timed loops, which keeps the writing out of the measurement.
    static PresetFolderFixture instance;
    return instance;
}

void BM_PresetBrowserScan2000 (benchmark::State& state)
{
    auto& files = fixture();
    for (auto _ : state)
    {
        // A new list each time, so entries do not pile up across iterations and the size check
        // holds.
        std::vector<PresetListing::PresetInfo> list;
        PresetListing::readPresetFolder (files.userFolder(), false, list);
        PresetListing::sortPresetList (list);
        if (list.size() != (size_t) fileCount)
            state.SkipWithError ("not every file was listed");
        benchmark::DoNotOptimize (list.data());
    }
    state.SetItemsProcessed (state.iterations() * fileCount);
}
BENCHMARK (BM_PresetBrowserScan2000)->Unit (benchmark::kMillisecond);

#if MENDORA_HAVE_LIBXML2
void BM_Libxml2ParseSame2000 (benchmark::State& state)
{
    auto& files = fixture();
    for (auto _ : state)
    {
        int named = 0;
        for (const auto& file : files.files)
        {
            // A file that cannot be parsed gives null and adds nothing to the count, which the
            // check after the loop then catches.
            if (auto* document = xmlReadFile (file.getFullPathName().toRawUTF8(), nullptr, XML_PARSE_NONET))
            {
                if (auto* root = xmlDocGetRootElement (document))
                    for (const char* attribute : { "name", "description", "category", "preset_uuid" })
                        if (auto* value = xmlGetProp (root, reinterpret_cast<const xmlChar*> (attribute)))
                        {
                            // Of the four attributes only "name" starts with n, so each file
                            // counts once at most.
                            named += attribute[0] == 'n' ? 1 : 0;
                            // xmlGetProp returns a copy owned by the caller, which freeing the
                            // document would not release.
                            xmlFree (value);
                        }
                xmlFreeDoc (document);
            }
        }
        if (named != fileCount)
            state.SkipWithError ("not every file was read");
    }
    state.SetItemsProcessed (state.iterations() * fileCount);
}
BENCHMARK (BM_Libxml2ParseSame2000)->Unit (benchmark::kMillisecond);
#endif
} // namespace preset_scan_bench
