#pragma once

#include <gtest/gtest.h>

#include "core/file_failure.h"

namespace quorvel::testing {

// The failure a reader or writer gave; a test failure when it succeeded.
template <typename T>
FileFailure FailureOf(const Result<T>& result) {
    EXPECT_FALSE(result) << "expected a failure";
    return result ? FileFailure{} : result.failure();
}

}  // namespace quorvel::testing
