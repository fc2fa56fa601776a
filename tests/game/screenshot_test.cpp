// Screenshots' file names.
#include "game/Screenshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Checks the names given to screenshots, using fixed times instead of the clock. The helper turns
// calendar values into the fields of std::tm, where years count from 1900 and months from 0:
// December 2026 is stored as 126 and 11. It doesn't normalise them, so a second of 60 stays 60.
std::tm Time(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(Screenshot, NamedByTheLocalTimeWithZeroPadding) {
    EXPECT_EQ(ScreenshotFileName(Time(2026, 12, 16, 4, 5, 9)), "pibo-20261216-040509.png");
    // std::tm allows second 60 for a leap second, and it must not roll over into the next minute.
    EXPECT_EQ(ScreenshotFileName(Time(1999, 1, 1, 23, 59, 60)), "pibo-19990101-235960.png");
    EXPECT_EQ(ScreenshotFileName(Time(2030, 10, 31, 0, 0, 0)), "pibo-20301031-000000.png");
}

TEST(Screenshot, TwoInOneSecondKeepBoth) {
    TempFolder folder;
    const std::tm time = Time(2026, 12, 16, 4, 5, 9);
    EXPECT_EQ(UnusedScreenshotPath(folder.root, time), folder.root / "pibo-20261216-040509.png");
    // Asking for a path creates nothing, so the test writes the file itself to make the name
    // taken.
    WriteText(folder / "pibo-20261216-040509.png", "taken");
    EXPECT_EQ(UnusedScreenshotPath(folder.root, time), folder.root / "pibo-20261216-040509-2.png");
    WriteText(folder / "pibo-20261216-040509-2.png", "taken");
    EXPECT_EQ(UnusedScreenshotPath(folder.root, time), folder.root / "pibo-20261216-040509-3.png");
}

} // namespace
