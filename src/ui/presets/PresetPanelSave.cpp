#include "ui/presets/PresetPanel.h"

// SAVE and RESAVE: the save dialog, the overwrite questions and the writers.

void PresetPanel::showSavePresetDialog() {}

void PresetPanel::requestResave (const PresetInfo&) {}
