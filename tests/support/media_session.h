// A headless media layer for one test: started before, ended after, frames
// unpaced, and the engine's process-wide state reset on both sides.
#pragma once

#include <gtest/gtest.h>

namespace sorivane::testing {

class MediaSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Resets every piece of process-wide engine state to its start value.
void ResetProcessState();

}  // namespace sorivane::testing
