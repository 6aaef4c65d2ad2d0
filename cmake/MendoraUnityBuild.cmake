# Unity batches. Most of a typical file's compile time here is spent parsing the JUCE module
# headers it includes (about nine seconds for the full set, eleven with GoogleTest), so
# compiling the product's, the tests' and the benchmarks' files in batches parses those headers
# once per batch. Measured on one batch of the product and one of the unit tests: a batch pays
# the headers once, then under one second per product file and about two per test file. The
# product's files go sixteen to a batch (a product edit rebuilds about 20 s of batch), and so do
# the tests' and benchmarks': a test edit rebuilds about 40 s of batch, and a cold build pays the
# headers half as often as with eight to a batch. (Precompiled JUCE
# headers were measured too: with debug information the image is over 400 MB, and loading it
# cost a light batch more than parsing the headers and saved a heavy one under a fifth.)
#
# Files in one batch share a translation unit: names in anonymous namespaces must differ
# between the files of a target. Each test and benchmark file therefore keeps its helpers and
# tests in a namespace named after the file (LocaleManagerTest.cpp: locale_manager_test), so a
# using-directive or a helper's name stays inside its file. scripts/unity-name-check.py lists
# names that two files share.

set(MENDORA_UNITY_BATCH_SIZE 16 CACHE STRING "Product source files per unity batch (0 or 1: no batching)")
set(MENDORA_UNITY_TEST_BATCH_SIZE 16 CACHE STRING "Test and benchmark source files per unity batch (0 or 1: no batching)")

# Batches of the given size (default: the product's).
function(mendora_use_unity_batches target)
    set(size ${MENDORA_UNITY_BATCH_SIZE})
    if(ARGC GREATER 1)
        set(size ${ARGV1})
    endif()
    if(size GREATER 1)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${size})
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
