#pragma once
// A pending timed return of a pooled copy.

namespace contrail {

class ObjectTimer {
public:
    explicit ObjectTimer(float time) : destroyTime(time) {}

    float destroyTime;  // seconds still to wait; the copy goes back once this is zero or less
};

}  // namespace contrail
