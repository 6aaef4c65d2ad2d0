# Unity batches. Most of a typical file's compile time here is spent parsing the JUCE module
# headers it includes (about nine seconds for the full set, eleven with GoogleTest), so
# compiling the product's, the tests' and the benchmarks' files in batches parses those headers
# once per batch. Measured on one batch of the unit tests and one of the product: a batch pays
# the headers once, then about two seconds per test file and under one per product file, so
# sixteen files to a batch halve the header parsing of eight and make a test file's edit
# rebuild about 45 s of batch instead of 30. (Precompiled JUCE headers were measured too:
# with debug information the image is over 400 MB, and loading it cost a light batch more than
# parsing the headers and saved a heavy one under a fifth.)
#
# Files in one batch share a translation unit: names in anonymous namespaces must differ
# between the files of a target. scripts/unity-name-check.py lists names that two files share.

set(MENDORA_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch (0 or 1: no batching)")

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
