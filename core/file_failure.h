#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quorvel {

// The step of the work on a file that failed.
enum class FileOperation { Read, Write, Flush, Rename, Lock, Parse };

// Why a file could not be read, written or understood: the file as its
// reader or writer was given it, the step that failed, the system's error (0
// when the file was refused for what it is or for what it holds) and the
// cause in a few words for a message ("not found", "not a regular file",
// "too large", "no permission", "read-only", "disk full", "disk error",
// "link loop", "a symbolic link", or what was wrong in the file).
// replaced: the new content is in place, but a step after it was put there
// (the sync of its folder) failed, so its flush to disk is not confirmed.
// line and offset: where in the file a parse found what was wrong, by its
// line (from 1; 0 when no line is at fault) or its byte offset.
struct FileFailure {
    std::filesystem::path file;
    FileOperation operation = FileOperation::Read;
    int error = 0;
    std::string cause;
    bool replaced = false;
    std::size_t line = 0;
    std::optional<std::size_t> offset = std::nullopt;

    // The file or its folder is not there.
    bool missing() const;

    bool operator==(const FileFailure&) const = default;
};

// What was wrong in the file at a line (0: in the file as a whole) or at a byte offset.
FileFailure ParseFailureAtLine(std::size_t line, std::string cause);
FileFailure ParseFailureAtByte(std::size_t offset, std::string cause);
// The failure of a parse that was given the file's content, naming the file it came from.
FileFailure NamingFile(const std::filesystem::path& file, FileFailure failure);

// The cause of a system error in the words of FileFailure.
std::string CauseOfError(int error);

// A failure of the system's error, with its cause in those words.
FileFailure FailureOfError(std::filesystem::path file, FileOperation operation, int error);

// The messages about a failed file are made here, and only here.

// "PATH: CAUSE", the line a message adds about a file that failed, or
// "PATH:LINE: CAUSE" when a line of it is at fault; for a file that holds
// its new content unconfirmed, "PATH: holds the new content, but its flush
// to disk was not confirmed: CAUSE".
std::string FailureLine(const FileFailure& failure);

// The first line of a message about a file that failed: whenMissing when the
// file or its folder is missing (the failure line follows it), the failure
// line itself for any other cause, so the first line is always true.
std::string FailureText(const std::string& whenMissing, const FileFailure& failure);

// What a reader gives: its value, or why it has none.
template <typename T>
class Result {
public:
    Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    Result(FileFailure failure) : content_(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return content_.index() == 0; }
    // has_value and value_or are named as std::optional names them, so a reader's callers read the same.
    bool has_value() const { return content_.index() == 0; }  // NOLINT(readability-identifier-naming)

    T& operator*() & { return std::get<0>(content_); }
    const T& operator*() const& { return std::get<0>(content_); }
    T&& operator*() && { return std::get<0>(std::move(content_)); }
    T* operator->() { return &std::get<0>(content_); }
    const T* operator->() const { return &std::get<0>(content_); }
    T& value() & { return std::get<0>(content_); }
    const T& value() const& { return std::get<0>(content_); }
    T&& value() && { return std::get<0>(std::move(content_)); }
    template <typename U>
    T value_or(U&& fallback) const& {  // NOLINT(readability-identifier-naming)
        return has_value() ? **this : static_cast<T>(std::forward<U>(fallback));
    }
    template <typename U>
    T value_or(U&& fallback) && {  // NOLINT(readability-identifier-naming)
        return has_value() ? std::move(**this) : static_cast<T>(std::forward<U>(fallback));
    }

    const FileFailure& failure() const { return std::get<1>(content_); }

    friend bool operator==(const Result& result, const T& value) { return result.has_value() && *result == value; }

private:
    std::variant<T, FileFailure> content_;
};

// What a writer gives: done, or why not.
template <>
class Result<void> {
public:
    Result() = default;
    Result(FileFailure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }

    const FileFailure& failure() const { return *failure_; }

private:
    std::optional<FileFailure> failure_;
};

using WriteResult = Result<void>;

}  // namespace quorvel
