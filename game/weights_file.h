// Weights files on disk: a weight set as plain text, read as hostile input and written so that
// the old file survives a failed save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/settings.h"
#include "library/file_result.h"

namespace quarne {

// Reads `datei` into e's evaluation; on an error nothing changes and the German message names the
// file and the cause.
std::optional<std::string> LadeGewichte(const std::filesystem::path& datei, Einstellungen& e);

// "standard", "stark" or the name of a weights file, as the command line and the window take it.
std::optional<std::string> LadeGewichteOderVorgabe(const std::string& name, Einstellungen& e);

// Writes e's weights and switches while holding the file's lock: Keine, or why nothing was
// written.
TDateiMeldung SpeichereGewichte(const std::filesystem::path& datei, const Einstellungen& e,
                                int warteMs);

}  // namespace quarne
