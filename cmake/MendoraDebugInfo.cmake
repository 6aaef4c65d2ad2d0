# Debug information. The product library keeps the build type's full debug information. Test and
# benchmark code gets line tables only (-g1) in RelWithDebInfo, as JUCE's module sources do: a
# failing test's backtrace still names its functions, files and lines, and the code generation
# that dominates a test batch's compile time no longer writes every variable's location (a
# batch of sixteen unit test files: 40 s of compiler time instead of 54 s).
function(mendora_use_line_tables_only target)
    if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -g1)
    endif()
endfunction()
