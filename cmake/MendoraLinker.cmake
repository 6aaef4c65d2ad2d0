# Linking. Every plug-in format, the standalone program, the test, benchmark and tool programs
# link the whole product library with its debug information; GNU ld reads and merges that
# information on one core, lld in a fraction of the time. lld is used whenever the compiler can
# drive it; MENDORA_USE_LLD=OFF keeps the toolchain's default linker.

option(MENDORA_USE_LLD "Link with lld when the compiler can use it" ON)

if(MENDORA_USE_LLD AND NOT MSVC)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" MENDORA_HAVE_LLD)
    if(MENDORA_HAVE_LLD)
        add_link_options("-fuse-ld=lld")
    endif()
endif()
