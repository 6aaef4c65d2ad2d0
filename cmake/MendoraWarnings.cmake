# Warnings. The project's own code (the product's sources, the tests, the benchmarks and the
# tools) builds without a warning, and a new warning fails the build. MENDORA_WERROR=OFF keeps
# warnings as warnings, for a compiler newer than the one the code is checked with.
#
# JUCE's headers are read as system headers, so a warning raised inside them cannot fail our
# build; JUCE's module sources, compiled inside the shared-code target and the format targets,
# are compiled quietly (mendora_quiet_juce_module_sources).

option(MENDORA_WERROR "Treat compiler warnings in the project's own code as errors" ON)

function(mendora_use_project_warnings target)
    target_include_directories(${target} SYSTEM PRIVATE "${JUCE_MODULES_DIR}")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
        # JUCE's ListenerList keeps a stack iterator's address in the list until the iterator's
        # destructor unhooks it; GCC 12 reports that in every caller it is inlined into.
        target_compile_options(${target} PRIVATE -Wno-dangling-pointer)
        if(MENDORA_SANITIZER STREQUAL "thread")
            # ThreadSanitizer cannot model the sample rings' fences; their payloads are relaxed
            # atomics, so it still sees every access that could race.
            target_compile_options(${target} PRIVATE -Wno-tsan)
        endif()
    endif()
    if(MENDORA_WERROR)
        if(MSVC)
            target_compile_options(${target} PRIVATE /WX)
        else()
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()

# JUCE's module sources that a target compiles (the modules' own .cpp files, the plug-in format
# wrappers) are third-party code we do not edit: their warnings would only bury ours. Their debug
# information is line tables only (-g1): backtraces still name JUCE's functions, files and lines,
# and the modules compile somewhat faster than with full variable information (about 7% in a
# measured cold build; a fifth on a test batch, whose code generation weighs more).
function(mendora_quiet_juce_module_sources target)
    mendora_juce_module_sources(juce_sources)
    if(MSVC)
        set(quiet /w)
    else()
        set(quiet -w)
        if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
            list(APPEND quiet -g1)
        endif()
    endif()
    set_source_files_properties(${juce_sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "${quiet}")
endfunction()
