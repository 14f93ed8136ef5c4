#pragma once

#ifndef _WIN32
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace quorvel::testing {

#ifdef _WIN32
// Windows lets no one, an administrator neither, write a read-only file: nothing to drop.
class NoPermissionOverride {};
#else

// While it lives, this thread obeys file permissions even as root: the
// capabilities that let the superuser read and write any file are dropped
// from its effective set, and given back at the end.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~NoPermissionOverride() { syscall(SYS_capset, &header_, saved_); }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
#endif

}  // namespace quorvel::testing
