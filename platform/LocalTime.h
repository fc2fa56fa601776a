#pragma once
#include <ctime>

// The calendar time of `time` in the player's time zone.
std::tm LocalTime(std::time_t time);
