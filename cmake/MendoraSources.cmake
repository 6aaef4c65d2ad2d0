# Every .cpp below src/ belongs to the product. Folders follow the layout of the subsystems
# (processor/, dsp/correction/, ui/widgets/, ...), so adding a file needs no CMake change.
function(mendora_collect_sources out_var root)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.h")
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()
