// Previews for looking at the art: every picture and both fonts on one sheet,
// and a mock dungeon scene laid out as the map view draws it. Both enlarged
// 3x.
#pragma once
#include <map>
#include <string>

#include "tools/art.h"

// `drawn` is keyed "directory/name", as the generator writes the files.
Picture contactSheet(const std::map<std::string, Picture>& drawn);
Picture dungeonScene(const std::map<std::string, Picture>& drawn);
