# Unity batches. Most of a file's compile time here is spent on the JUCE module headers it
# includes (about ten seconds of a typical eleven), so compiling the product's, the tests' and
# the benchmarks' files in batches of eight parses those headers once per batch and cuts a cold
# build by more than half. (Precompiled JUCE headers were measured too: on these machines
# loading the 300 MB header image cost more than the parsing it saved.)
#
# Files in one batch share a translation unit: names in anonymous namespaces must differ
# between the files of a folder. scripts/unity-name-check.py lists names that two files share.

set(MENDORA_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch (0 or 1: no batching)")

function(mendora_use_unity_batches target)
    if(MENDORA_UNITY_BATCH_SIZE GREATER 1)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${MENDORA_UNITY_BATCH_SIZE})
    endif()
endfunction()

# The product library: JUCE's own module sources set their configuration macros before their
# module header and stay separate, as do the files given (those that need a macro before any
# JUCE header).
function(mendora_use_unity_batches_for_product target)
    mendora_use_unity_batches(${target})
    mendora_juce_module_sources(juce_module_sources)
    set_source_files_properties(${juce_module_sources} ${ARGN}
        TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
