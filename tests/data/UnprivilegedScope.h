#pragma once
// While one of these lives, the calling thread is refused what a file's mode bits refuse, even when
// the tests run as root (as they do in CI): the two capabilities that let root read and write past
// the mode bits are dropped from its effective set, and given back at the end of the scope.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace contrail::test {

class UnprivilegedScope {
public:
    UnprivilegedScope() {
        header_ = {_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~UnprivilegedScope() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    UnprivilegedScope(const UnprivilegedScope&) = delete;
    UnprivilegedScope& operator=(const UnprivilegedScope&) = delete;

    // False when the capabilities could not be looked at or dropped (the mode bits may not count).
    bool dropped() const { return dropped_; }

private:
    static std::uint32_t Bit(int capability) { return std::uint32_t{1} << capability; }

    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};  // the thread's capabilities before the scope
    bool dropped_ = false;
};

}  // namespace contrail::test
