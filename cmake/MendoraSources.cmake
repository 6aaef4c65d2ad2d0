# Every .cpp below src/ belongs to the product. Folders follow the layout of the subsystems
# (processor/, dsp/correction/, ui/widgets/, ...), so adding a file needs no CMake change.
function(mendora_collect_sources out_var root)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/*.cpp" "${root}/*.h")
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# JUCE's module sources (each module's own .cpp files and the plug-in format wrappers), which
# JUCE adds to the targets that link its modules.
function(mendora_juce_module_sources out_var)
    file(GLOB found "${JUCE_MODULES_DIR}/*/*.cpp" "${JUCE_MODULES_DIR}/*/*.mm")
    set(${out_var} ${found} PARENT_SCOPE)
endfunction()
