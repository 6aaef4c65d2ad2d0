# Install rules, one component per destination, so that scripts/install.sh can put each part
# where the desktop and the program look for it, each with its own prefix:
#
#   cmake --install build --component vst3        --prefix ~/.vst3   -> MendoraEQAU.vst3/
#   cmake --install build --component lv2         --prefix ~/.lv2    -> MendoraEQAU.lv2/
#   cmake --install build --component application --prefix ~/.local -> bin/MendoraEQ,
#                                                                      libexec/MendoraEQ/MendoraWebView
#   cmake --install build --component manual      --prefix <product folder> -> data/manual/
#
# The product folder is the one the program computes at run time under the user's Music folder
# (processor/PathConstants), so it is the script's to find, not CMake's. Installing nothing but
# copies, these rules never build: the script builds first.

# The plug-in bundles as the build lays them out (the LV2 one with its generated .ttl files).
install(DIRECTORY "$<TARGET_FILE_DIR:MendoraEQAU_VST3>/../../"
    DESTINATION "MendoraEQAU.vst3"
    COMPONENT vst3
    USE_SOURCE_PERMISSIONS)
install(DIRECTORY "$<TARGET_FILE_DIR:MendoraEQAU_LV2>/"
    DESTINATION "MendoraEQAU.lv2"
    COMPONENT lv2
    USE_SOURCE_PERMISSIONS)

install(PROGRAMS "$<TARGET_FILE:MendoraEQAU_Standalone>"
    DESTINATION bin
    COMPONENT application)
# The manual's web view program, where the installed application looks for it.
install(PROGRAMS "$<TARGET_FILE:MendoraWebView>"
    DESTINATION libexec/MendoraEQ
    COMPONENT application)

# The user manual: one page per language; languages without a page show the English one.
file(GLOB MENDORA_MANUAL_PAGES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/manual/*_Embed.html")
install(FILES ${MENDORA_MANUAL_PAGES}
    DESTINATION "data/manual"
    COMPONENT manual)
