#pragma once
#include "platform/Image.h"

#include <string>

// Writes the picture as a PNG file, which appears whole or not at all. False and a reason on failure.
bool SavePngFile(const Image& picture, const std::string& path, std::string& error);
