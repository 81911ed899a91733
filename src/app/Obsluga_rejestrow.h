#pragma once

// The main settings of the program under the current user's key
// "\SOFTWARE\Bertolan\Tarnik2", reached through the main window.

inline constexpr const char* MainSettingsKey = "\\SOFTWARE\\Bertolan\\Tarnik2";

// Copies the state of the main window's option controls into the key.
bool WriteSettings();
// Applies the stored values to the main window's option controls.
bool ReadSettings();
// Writes the window's first-start state when the key does not exist yet.
void WriteDefaultSettingsOnFirstRun();
