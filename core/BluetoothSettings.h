#pragma once
// The desktop's Bluetooth settings, opened by starting a known settings program directly (no
// shell) when one is installed.

#include <optional>
#include <string>
#include <vector>

// The argument list of the first known settings program found in the folders of `searchPath`
// (a PATH value), its first element the program's full path; none when none is installed.
std::optional<std::vector<std::string>> bluetoothSettingsCommand(const std::string& searchPath);

// Starts that program from $PATH, detached so it outlives no wait of ours; false when none is
// installed or it could not be started. Runs on the main thread.
bool openBluetoothSettings();
