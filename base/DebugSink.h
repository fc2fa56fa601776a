#pragma once
#include <functional>
#include <string_view>

// Where DebugOutput sends the text: standard error, unless a test has put another sink in its place.
// A sink receives each piece whole, from any thread, one call at a time.
using DebugSink = std::function<void(std::string_view text)>;
// Puts the sink in place and returns the one it replaces; an empty sink means standard error.
DebugSink SwapDebugSink(DebugSink sink);
