/*
 * Derives a group key from the text of a path alone, without opening the file. The rules run from
 * specific parent folders through limiter and EQ folders to keywords in the file name, and the
 * first match wins, so their order is part of the result. Folder tests respect case; the file name
 * is lower-cased first.
 */
#include "presets/PresetGroupDetection.h"

namespace PresetGroupDetection
{
juce::String detectParameterGroupFromPath (const juce::File& presetFile)
{
    const auto path = presetFile.getFullPathName().replaceCharacter ('\\', '/');
    const auto has = [&path] (const char* part) { return path.contains (part); };

    // Parents are tested before their subfolders because "/FULL/" has no meaning of its own: it
    // gives LABS_FULL_PRESET here, GRAPHS_FULL under Graphs and EQ_FULL under EQ. An unlisted
    // subfolder falls through to the later rules.
    if (has ("/ZaroOne/"))
    {
        if (has ("/META/")) return "META_PRESET";
        if (has ("/FULL/")) return "LABS_FULL_PRESET";
        if (has ("/MACRO/")) return "MACRO_PRESET";
        if (has ("/MOBILE/")) return "MOOD_PRESET";
    }

    if (has ("/Crossfeed/") && has ("/CROSSFEED/"))
        return "CROSSFEED";

    if (has ("/Color/") || has ("/COLOR/"))
        return "COLOR";

    if (has ("/Graphs/") || has ("/GRAPHS/"))
    {
        if (has ("/SPLIT/")) return "GRAPHS_SPLIT";
        if (has ("/FULL/")) return "GRAPHS_FULL";
    }

    if (has ("/MendoraEq/") && has ("/POSTDSPEQ/"))
        return "POSTDSPEQ";

    // Built once: the browser runs this for every file of every scan.
    static const juce::StringArray limiterFolders { "FULL_STATE", "ZARO_PASS1_L1", "ZARO_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2",
                                                    "STANDARD_L1", "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2",
                                                    "GLOBAL_COLUMN", "MULTIBAND_COLUMN", "SOFT_COLUMN", "SOFT_LEGACY",
                                                    "SOFT_MVP2", "SAFETY_COLUMN", "METER_CONTAINER", "DRIVE_REDUCTION", "ADAPT_IN" };
    // Must stay below limiterFolders, which it reads, and keeps the same order, since the loop
    // pairs the two lists by index.
    static const juce::StringArray limiterPatterns = []
    {
        juce::StringArray patterns;
        for (const auto& folder : limiterFolders)
            patterns.add ("/" + folder + "/");
        return patterns;
    }();

    for (int i = 0; i < limiterFolders.size(); ++i)
        if (path.contains (limiterPatterns[i]))
            return limiterFolders[i];

    if (has ("/EQ/") || has ("/Eq/"))
    {
        if (has ("/FULL/")) return "EQ_FULL";
        if (has ("/BASE/")) return "HC_BASE";
        if (has ("/PROFILE/")) return "PROFILE";

        // The slashes on both sides make whole folder names match, so MBE_MS is not found inside
        // "/MBE_MSM/".
        for (const char* folder : { "MBE_REF", "MBE_HTB", "MBE_MSM", "MBE_MSS", "MBE_MS", "MBE_LRP", "MBE_LRL", "MBE_LRR", "MBE_CR" })
            if (path.contains ("/" + juce::String (folder) + "/"))
                return folder;
    }

    const auto name = presetFile.getFileNameWithoutExtension().toLowerCase();
    // When both marks occur, l1 wins: "Simple L1 L2" gives SIMPLE_L1.
    const bool l1 = name.contains ("l1"), l2 = name.contains ("l2");

    // The four limiter families need a stage mark as well. "Standard Output" has none, so it
    // passes on and ends at SOFT_COLUMN through "output".
    if (name.contains ("zaro") && (l1 || l2)) return l1 ? "ZARO_PASS1_L1" : "ZARO_PASS1_L2";
    if (name.contains ("simple") && (l1 || l2)) return l1 ? "SIMPLE_L1" : "SIMPLE_L2";
    if (name.contains ("standard") && (l1 || l2)) return l1 ? "STANDARD_L1" : "STANDARD_L2";
    if (name.contains ("enhanced") && (l1 || l2)) return l1 ? "ENHANCED_L1" : "ENHANCED_L2";
    if (name.contains ("global")) return "GLOBAL_COLUMN";
    if (name.contains ("multiband")) return "MULTIBAND_COLUMN";
    if (name.contains ("soft") || name.contains ("output")) return "SOFT_COLUMN";
    if (name.contains ("safety")) return "SAFETY_COLUMN";
    if (name.contains ("meter")) return "METER_CONTAINER";
    if (name.contains ("drive")) return "DRIVE_REDUCTION";
    if (name.contains ("adapt")) return "ADAPT_IN";
    if (name.contains ("crossfeed")) return "CROSSFEED";
    if (name.contains ("postdspeq")) return "POSTDSPEQ";
    return "FULL_STATE";
}
} // namespace PresetGroupDetection
