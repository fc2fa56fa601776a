/*
 * Breaks a time down into local calendar fields with the reentrant localtime_r.
 */
#include "platform/LocalTime.h"

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}
