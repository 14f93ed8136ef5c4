#include "sdl/build/build_service.h"

#include <cerrno>
#include <string_view>

#include "core/build_error.h"
#include "core/platform_files.h"
#include "sdl/code/assembler.h"
#include "sdl/fsds/presets.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const Message kNothingToBuild{"You must have at least one macro in the ready box", "Compile Error", MessageIcon::Error};
const Message kNoFileName{"You must have a filename for the SDL", "Filename Error", MessageIcon::Error};
const Message kFsdsPathLost{"FSDS path not found please reset the path", "FSDS Path Error", MessageIcon::Warning};
const Message kPresetsNotFound{"FSDS path could not be found. Please set FSDS path", "FSDS Path Error",
                               MessageIcon::Warning};
const Message kGenerated{"Your new SDL has been generated and is now ready !", "SDL generation complete",
                         MessageIcon::Information};
const Message kLocalWriteFailed{"The SDL file could not be written in the program folder", "File Error",
                                MessageIcon::Error};

// The message with the file and the cause of its failure as a second line.
Message WithCause(const Message& message, const std::string& cause) {
    return {message.text + "\n" + cause, message.title, message.icon};
}

// A file that holds its new content, not confirmed on disk: the build goes on and says so.
Message FlushNotConfirmed(const FileFailure& failure) {
    return {FailureLine(failure), "File Error", MessageIcon::Warning};
}

// One build on its way: the outcome filled in step by step.
class Build {
public:
    Build(const BuildPlace& place, const BuildRequest& request, BuildOutcome& outcome)
        : place_(place), request_(request), outcome_(outcome) {}

    // The copy in the program folder is the program's own: a link at its name is refused, never written through.
    bool WriteLocal() {
        const fs::path local = Local();
        const auto written = RewriteOwnBinaryFile(local, Temp(), outcome_.bytes);
        if (!written && !written.failure().replaced) {
            return Fail(BuildFailureKind::LocalWrite, written.failure(),
                        WithCause(kLocalWriteFailed, FailureLine(written.failure())));
        }
        if (!written && !request_.deliver) outcome_.warnings.push_back(FlushNotConfirmed(written.failure()));
        outcome_.keptFile = local;
        return true;
    }

    // Writes the SDL into SDLMacros and removes the local copy. When the
    // program folder is SDLMacros itself, the two names are one file: the
    // delivered file is the only copy and stays.
    bool Deliver() {
        const auto folder = SdlMacrosFolder(place_.fsdsPath);
        if (!folder) return Fail(BuildFailureKind::Delivery, NoFsdsPath(), WithCause(kFsdsPathLost, kNoFsdsPath));
        const fs::path delivered = *folder / outcome_.sdlName;
        const auto written = RewriteBinaryFile(delivered, Temp(), outcome_.bytes);
        if (!written && !written.failure().replaced) {
            return Fail(BuildFailureKind::Delivery, written.failure(), DeliveryFailedMessage(written.failure()));
        }
        if (!written) outcome_.warnings.push_back(FlushNotConfirmed(written.failure()));
        outcome_.deliveredFile = delivered;
        const fs::path local = Local();
        std::error_code error;
        if (fs::equivalent(local, delivered, error)) return true;
        if (!error || error == std::errc::no_such_file_or_directory) {
            if (fs::remove(local, error) && !error) {
                outcome_.keptFile.reset();
                return true;
            }
        }
        const FileFailure notRemoved = FailureOfError(local, FileOperation::Write, error ? error.value() : ENOENT);
        return Fail(BuildFailureKind::Delivery, notRemoved,
                    {outcome_.sdlName + " was delivered to " + platform::TextOfPath(delivered.parent_path()) +
                         ", but its copy in the program folder could not be removed.\n" + FailureLine(notRemoved),
                     "File Error", MessageIcon::Error});
    }

    // A presets file that cannot be read or replaced stops a build that went
    // to SDLMacros; one that kept its SDL at home only warns.
    bool Register() {
        const auto presets = PresetsFile(place_.fsdsPath);
        if (!presets) return NotRegistered(NoFsdsPath());
        const auto registration = RegisterSdlPreset(*presets, place_.programFolder, outcome_.sdlName);
        if (registration && *registration == PresetRegistration::NoSdlLine) {
            outcome_.warnings.push_back(NotRegisteredMessage(*presets));
            return true;
        }
        if (!registration && !registration.failure().replaced) return NotRegistered(registration.failure());
        if (!registration) outcome_.warnings.push_back(FlushNotConfirmed(registration.failure()));
        outcome_.registeredIn = presets;
        return true;
    }

private:
    // The presets file could not be read or replaced, or the FSDS path is not set.
    bool NotRegistered(const FileFailure& failure) {
        const bool noPath = failure.file.empty();
        const bool missing = noPath || failure.missing();
        const std::string cause = noPath ? kNoFsdsPath : FailureLine(failure);
        if (request_.deliver) {
            const std::string notRegistered = outcome_.sdlName + " is in " +
                                              platform::TextOfPath(outcome_.deliveredFile->parent_path()) +
                                              " but is not registered in " + kPresetsFileName + ".";
            const Message message =
                missing ? WithCause(kFsdsPathLost, cause + "\n" + notRegistered)
                        : Message{cause + "\n" + notRegistered, "FSDS Presets Error", MessageIcon::Error};
            return Fail(BuildFailureKind::Registration, failure, message);
        }
        outcome_.warnings.push_back(
            missing ? WithCause(kPresetsNotFound, cause)
                    : Message{cause + "\n" + outcome_.sdlName + " is not registered in " + kPresetsFileName + ".",
                              "FSDS Presets Error", MessageIcon::Warning});
        return true;
    }

    // "FSDS path not found please reset the path" only when the folder or the file is missing.
    Message DeliveryFailedMessage(const FileFailure& failure) const {
        if (failure.missing()) return WithCause(kFsdsPathLost, FailureLine(failure));
        return {"The SDL could not be delivered: " + FailureLine(failure) + "\nIt is kept in " +
                    platform::TextOfPath(Local()),
                "File Error", MessageIcon::Error};
    }

    fs::path Local() const { return place_.programFolder / outcome_.sdlName; }
    fs::path Temp() const { return place_.programFolder / kRewriteTempFileName; }

    static FileFailure NoFsdsPath() { return {{}, FileOperation::Write, 0, kNoFsdsPath}; }

    bool Fail(BuildFailureKind kind, FileFailure cause, Message message) {
        outcome_.failure = BuildFailure{kind, std::move(cause), std::move(message)};
        return false;
    }

    const BuildPlace& place_;
    const BuildRequest& request_;
    BuildOutcome& outcome_;
};

std::optional<BuildFailure> RefusalOf(const BuildRequest& request, const std::string& fileName) {
    if (request.list.items.empty()) return BuildFailure{BuildFailureKind::EmptyList, {}, kNothingToBuild};
    if (request.fileName.empty()) return BuildFailure{BuildFailureKind::NoFileName, {}, kNoFileName};
    if (!IsPlainSdlFileName(fileName)) {
        return BuildFailure{BuildFailureKind::RefusedFileName, {}, RefusedSdlFileNameMessage()};
    }
    return std::nullopt;
}

// The SDL's bytes, and a warning for each motion field the build did not read as written.
void Generate(const MacroLibrary& library, const BuildRequest& request, MotionFileSource& motions,
              BuildOutcome& outcome) {
    std::vector<std::string> names;
    for (const BuildItem& item : request.list.items) names.push_back(item.name);
    motions.KeepOnlyRecordsOf(std::move(names));
    outcome.bytes = AssembleSdlBytes(request.kind, request.list, library, motions);
    for (const std::string& warning : motions.FieldWarnings()) {
        outcome.warnings.push_back({warning, "SDL Build Warning", MessageIcon::Warning});
    }
}

}  // namespace

// The success message names the file, where it went and whether it is registered.
Message SuccessMessage(const BuildOutcome& outcome) {
    const auto written = outcome.deliveredFile ? outcome.deliveredFile : outcome.keptFile;
    std::string where =
        outcome.sdlName + " was written to " + (written ? platform::TextOfPath(written->parent_path()) : "");
    where += outcome.registeredIn ? " and registered in " + platform::TextOfPath(*outcome.registeredIn) + "."
                                  : "; it is not registered in " + std::string(kPresetsFileName) + ".";
    return {kGenerated.text + "\n" + where, kGenerated.title, kGenerated.icon};
}

std::vector<Message> BuildOutcome::MessagesToShow() const {
    std::vector<Message> shown = warnings;
    shown.push_back(failure ? failure->message : SuccessMessage(*this));
    return shown;
}

BuildFailure GenerationFailure(const fs::path& programFolder, const BuildError& error) {
    const fs::path file = error.fileName().empty() ? fs::path() : programFolder / error.fileName();
    return {BuildFailureKind::Generation, {file, FileOperation::Parse, 0, error.message().text}, error.message()};
}

const Message& NothingToBuildMessage() { return kNothingToBuild; }

BuildOutcome BuildSdlFile(const BuildPlace& place, const MacroLibrary& library, const BuildRequest& request) {
    MotionFileSource motions(place.programFolder);
    return BuildSdlFile(place, library, request, motions);
}

BuildOutcome BuildSdlFile(const BuildPlace& place, const MacroLibrary& library, const BuildRequest& request,
                          MotionFileSource& motions) {
    BuildOutcome outcome;
    const std::string fileName = CompleteSdlFileName(request.fileName);
    outcome.failure = RefusalOf(request, fileName);
    if (outcome.failure) return outcome;
    outcome.sdlName = SdlNamePrefix(request.kind) + fileName;
    try {
        Generate(library, request, motions, outcome);
    } catch (const BuildError& error) {
        outcome.failure = GenerationFailure(place.programFolder, error);
        return outcome;
    }
    Build build(place, request, outcome);
    if (!build.WriteLocal()) return outcome;
    if (request.deliver && !build.Deliver()) return outcome;
    if (request.registerSdl) build.Register();
    return outcome;
}

}  // namespace quorvel
