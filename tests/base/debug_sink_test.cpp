#include "base/Debug.h"
#include "support/DebugRecorder.h"

#include <gtest/gtest.h>

namespace {

// Without a recorder the text reaches standard error unchanged, as the real-program tests read it; a
// recorder takes it in its place and, when it goes, gives the place back to the one before it.
TEST(DebugSink, StandardErrorUnlessARecorderTakesTheText) {
    testing::internal::CaptureStderr();
    DebugPrint("[ Test ] {} {}\n", "before", 1);
    {
        DebugRecorder outer;
        DebugOutput("outer\n");
        {
            DebugRecorder inner;
            DebugPrint("inner {}\n", 2);
            EXPECT_EQ(inner.Text(), "inner 2\n");
        }
        DebugOutput("outer again\n");
        EXPECT_EQ(outer.Text(), "outer\nouter again\n");
        outer.Clear();
        DebugOutput("last");
        EXPECT_EQ(outer.Text(), "last");
    }
    DebugOutput("after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ Test ] before 1\nafter\n");
}

} // namespace
