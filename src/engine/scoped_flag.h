// Holds a flag up for the span of one call, also when the call returns
// early: events that run other events in place use it to notice being
// entered again from inside themselves.
#pragma once

namespace sorivane::engine {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace sorivane::engine
