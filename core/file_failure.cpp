/*
 * Turns system error numbers and parse problems into FileFailure values and renders them as the
 * one-line messages the program shows. Listed errors map to short causes, and any other error gets
 * the system's own text. A parse failure carries a line or byte offset but no file until
 * NamingFile adds one.
 */
#include "core/file_failure.h"

#include <cerrno>
#include <system_error>

#include "core/platform_files.h"

namespace quorvel {

bool FileFailure::missing() const { return error == ENOENT; }

std::string CauseOfError(int error) {
    switch (error) {
        case ENOENT:
        // ENOTDIR also reads as "not found", though missing() tests ENOENT only.
        case ENOTDIR: return "not found";
        case EACCES:
        case EPERM: return "no permission";
        case EROFS: return "read-only";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "disk full";
        case EIO: return "disk error";
        case EISDIR: return "not a regular file";
        case EFBIG: return "too large";
        case ELOOP: return "link loop";
        default: return std::generic_category().message(error);
    }
}

FileFailure FailureOfError(std::filesystem::path file, FileOperation operation, int error) {
    return {std::move(file), operation, error, CauseOfError(error)};
}

FileFailure ParseFailureAtLine(std::size_t line, std::string cause) {
    FileFailure failure{{}, FileOperation::Parse, 0, std::move(cause)};
    failure.line = line;
    return failure;
}

FileFailure ParseFailureAtByte(std::size_t offset, std::string cause) {
    FileFailure failure{{}, FileOperation::Parse, 0, std::move(cause)};
    failure.offset = offset;
    return failure;
}

FileFailure NamingFile(const std::filesystem::path& file, FileFailure failure) {
    failure.file = file;
    return failure;
}

std::string FailureLine(const FileFailure& failure) {
    // An unconfirmed replacement takes this wording, and no line number is added.
    if (failure.replaced) {
        return platform::TextOfPath(failure.file) +
               ": holds the new content, but its flush to disk was not confirmed: " + failure.cause;
    }
    const std::string line = failure.line > 0 ? ":" + std::to_string(failure.line) : "";
    return platform::TextOfPath(failure.file) + line + ": " + failure.cause;
}

std::string FailureText(const std::string& whenMissing, const FileFailure& failure) {
    // The missing-file text comes first only when error is ENOENT.
    return failure.missing() ? whenMissing + "\n" + FailureLine(failure) : FailureLine(failure);
}

}  // namespace quorvel
