/*
 * Carries out the SDL build window's operations on a BuildForm and the shared BuildLists: choosing
 * macros and limits, adding and removing items, building and listing, deleting SDLs, and opening
 * and saving lists. form.readyLines mirrors lists.Current().items index for index, so each
 * operation here that changes the items changes readyLines with them. RememberBuildList saves the
 * current list to the last-list file before it is cleared or replaced. Results go through
 * state.messages, and FillSdlList reads the registered SDL names again after builds and deletions.
 */
#include "sdl/build/build_form.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "core/app_state.h"
#include "core/build_error.h"
#include "core/encodings.h"
#include "core/fatal_error.h"
#include "core/text_file.h"
#include "sdl/build/build_items.h"
#include "sdl/build/build_service.h"
#include "sdl/build/list_file.h"
#include "sdl/build/sdl_listing.h"
#include "sdl/build/sdl_reader.h"
#include "sdl/code/disassembler.h"
#include "sdl/fsds/presets.h"
#include "sdl/fsds/sdl_file_name.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

const Message kPresetsUnreadable{"Path not found please set the FSDS Path", "Path Error", MessageIcon::Error};
const Message kDeleted{" The selected SDL has been deleted from the FSDS SDL Macro folder", "SDL deletion complete",
                       MessageIcon::Information};
const Message kDeleteFailed{
    "The selected SDL could not be found in the SDL folder or the VarPresets could not be found. Check the FSDS Path ",
    "Path Error", MessageIcon::Warning};

// Keeps the library's order and only the entries offered for this kind.
std::vector<std::string> OfferedMacros(const MacroLibrary& library, SdlKind kind) {
    std::vector<std::string> names;
    for (const MacroEntry& entry : library.entries) {
        if (IsOffered(kind, entry)) names.push_back(entry.name);
    }
    return names;
}

void FillSdlListOrSay(AppState& state, BuildForm& form) {
    if (!FillSdlList(state, form)) state.messages.Show(kPresetsUnreadable);
}

Message ConfirmDeleteQuestion(const fs::path& sdl) {
    return {"Are you sure you want to delete the  selected SDL ?\n" + sdl.string(), "Delete SDL", MessageIcon::Warning,
            DefaultAnswer::No};
}

Message RegistrationOnlyQuestion(const fs::path& sdl) {
    return {sdl.filename().string() + " is no longer in the SDL folder " + sdl.parent_path().string() +
                ". Remove its registration from VarPresets.cfg, so that the FSDS SDL List no longer shows it?",
            "Delete SDL", MessageIcon::Warning, DefaultAnswer::No};
}

Message RegistrationRemoved(const std::string& sdlName) {
    return {"The registration of " + sdlName + " has been removed from VarPresets.cfg", "SDL deletion complete",
            MessageIcon::Information};
}

// Only a not-found result counts as gone. Because the link itself is checked, a dangling link
// counts as present, and any other failure to read the status yields file_type::none, which also
// keeps the path treated as present.
bool IsGone(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::not_found;
}

// Steps of Delete that can fail; what was done before a failure stays done.
bool DeleteSelectedSdl(AppState& state, BuildForm& form, const fs::path& fsds, const std::string& sdlName) {
    // The && chain stops at the first failed step: the file goes first, then its registration,
    // then the list is read again.
    return RemoveSdlFile(fsds, sdlName) && UnregisterSdlPreset(fsds, state.programFolder, sdlName) &&
           FillSdlList(state, form);
}

// "The upper limit 40000 in Max Value is built as 32767 (limits are ...). Add it anyway?"
Message LimitBuiltOtherwiseQuestion(const LimitRecord& typed, LimitBox box) {
    const std::string& text = TextOf(typed, box);
    return {"The " + std::string(LimitName(box)) + " limit " + std::string(TrimBlanks(text)) + " in " +
                LimitLabel(box) + " is built as " + std::to_string(BuiltRangeLimit(text)) + " (" + kWholeLimitRule +
                "). Add it anyway?",
            "Limit Value", MessageIcon::Warning, DefaultAnswer::No};
}

Message ClearListQuestion(std::size_t count) {
    return {"Clear all " + std::to_string(count) + " macros from the build list?", "Clear Build List",
            MessageIcon::Warning, DefaultAnswer::No};
}

// The list is remembered before it is cleared, so the last-list file holds what is being
// discarded.
void EmptyBuildList(AppState& state, BuildLists& lists, BuildForm& form) {
    RememberBuildList(state, lists);
    lists.Current().Clear();
    form.readyLines.clear();
}

// The list read replaces the window's list, after the user agrees when the window holds items.
bool ReplaceBuildList(AppState& state, BuildLists& lists, BuildForm& form, BuildList list, const fs::path& source) {
    // readyLines counts too, so a window whose box still shows lines is asked before they are
    // replaced.
    const bool holdsItems = !lists.Current().items.empty() || !form.readyLines.empty();
    if (holdsItems &&
        !state.messages.Ask({"Replace the macros of the build list with the list read from " + source.string() + " ?",
                             "Replace Build List", MessageIcon::Warning, DefaultAnswer::No})) {
        return false;
    }
    RememberBuildList(state, lists);
    lists.Current() = std::move(list);
    // The window's kind becomes the list's owner, which decides where RememberBuildList saves it.
    lists.SetOwner(form.kind);
    form.readyLines.clear();
    // Ready lines are rebuilt from the library, so they describe the new items and not the old
    // ones.
    for (const BuildItem& item : lists.Current().items) {
        form.readyLines.push_back(ReadyLineOf(state.library, form.kind, item));
    }
    return true;
}

// The file name "Build SDL" completes to the SDL's own: without the window's prefix.
std::string SdlFileNameOf(const fs::path& path, SdlKind kind) {
    const std::string name = path.filename().string();
    const std::string prefix = SdlNamePrefix(kind);
    // A name that is only the prefix, or that lacks it, is kept whole, so the result is never
    // empty when the file name is not.
    return name.starts_with(prefix) && name.size() > prefix.size() ? name.substr(prefix.size()) : name;
}

BuildPlace BuildPlaceOf(const AppState& state) { return {state.programFolder, state.settings.fsdsPath}; }

BuildRequest BuildRequestOf(const AppState& state, const BuildList& list, const BuildForm& form) {
    return {form.kind, form.sdlFileName, list, IsOn(state.settings.sendToSdlFolder),
            IsOn(state.settings.addToVarPresets)};
}

// Limits the user typed are taken when both are numbers; a range limit the
// build would change (a fraction, a number beyond a word) and a lower limit
// above the upper one only after the user agrees: simulators differ on what
// such a range means.
bool LimitsAreTaken(AppState& state, const BuildForm& form) {
    // Read-only limits, or a macro with no upper limit, skip every check.
    if (form.limitsReadOnly || form.highLimit == kNoLimit) return true;
    const LimitRecord typed{form.chosenMacro, form.lowLimit, form.highLimit};
    if (const auto box = LimitThatIsNoNumber(typed)) {
        state.messages.Show({"The " + std::string(LimitLabel(*box)) + " box holds \"" + TextOf(typed, *box) +
                                 "\", which is not a number.\nType a whole number from -32767 to 32767, such as 0 or "
                                 "100, and add the macro again.",
                             "Limit Error", MessageIcon::Warning});
        return false;
    }
    const MacroEntry* entry = OfferedEntry(state.library, form.kind, form.chosenMacro);
    // Only an entry with range limits gets the built-otherwise question, and an entry not offered
    // for this kind skips it. Each box is asked about in turn, lower before upper, and a refusal
    // stops the add.
    if (entry && HasRangeLimits(*entry, form.kind)) {
        for (const LimitBox box : {LimitBox::Lower, LimitBox::Upper}) {
            if (BuildsOtherwise(TextOf(typed, box)) && !state.messages.Ask(LimitBuiltOtherwiseQuestion(typed, box))) {
                return false;
            }
        }
    }
    // Compares only the leading numbers, so a low of 5 and a high of 10 pass without a question.
    if (LeadingNumber(form.lowLimit) <= LeadingNumber(form.highLimit)) return true;
    return state.messages.Ask({"The lower limit " + std::string(TrimBlanks(form.lowLimit)) + " in " +
                                   LimitLabel(LimitBox::Lower) + " is above the upper limit " +
                                   std::string(TrimBlanks(form.highLimit)) + " in " + LimitLabel(LimitBox::Upper) +
                                   ". Add it anyway?",
                               "Limit Order", MessageIcon::Warning, DefaultAnswer::No});
}

}  // namespace

// The names and the selection are cleared first, so after a failure the form shows no SDL and has
// nothing selected.
Result<void> FillSdlList(const AppState& state, BuildForm& form) {
    form.sdlNames.clear();
    form.selectedSdl.reset();
    auto names = ReadRegisteredSdlNames(state.settings.fsdsPath, form.kind);
    if (!names) return names.failure();
    form.sdlNames = std::move(*names);
    return {};
}

// The offered macros are refreshed on every activation, and the SDL list is read again at the end
// whether or not the library changed.
void ActivateBuildForm(AppState& state, BuildLists& lists, BuildForm& form) {
    form.macros = OfferedMacros(state.library, form.kind);
    lists.TakeBack(form.kind);
    LibraryStamp library = ReadLibraryStamp(state.programFolder);
    if (form.librarySeen != library) {
        // No item of a changed library is built: the list starts again.
        form.librarySeen = library;
        // Saved before it is cleared, so the last-list file keeps the list the library change
        // discards.
        RememberBuildList(state, lists);
        lists.Current().Clear();
        // The ready box goes with the list, so it never shows what the list no longer holds.
        form.readyLines.clear();
        form.chosenMacro = kNoMacroSelected;
        form.lowLimit = kNoLimit;
        form.highLimit = kNoLimit;
        form.limitsReadOnly = true;
        form.whenTrue = true;
    }
    FillSdlListOrSay(state, form);
}

void SelectMacro(const MacroLibrary& library, BuildForm& form, const std::string& name) {
    form.chosenMacro = name;
    // limitsEditable is optional: when it is absent, the read-only state stays as it was. Missing
    // limits set both boxes to kNoLimit.
    const EntryOffer offer = OfferOf(form.kind, library.EntryShown(name));
    form.conditionsEnabled = offer.conditions;
    if (offer.limitsEditable) form.limitsReadOnly = !*offer.limitsEditable;
    form.lowLimit = offer.limits ? offer.limits->lower : kNoLimit;
    form.highLimit = offer.limits ? offer.limits->upper : kNoLimit;
}

void AddToBuildList(AppState& state, BuildLists& lists, BuildForm& form) {
    BuildList& list = lists.Current();
    // The message shows whenever one more item would not fit, but the add stops only when the
    // current count itself has no room, so an add that reaches the limit still goes through after
    // the message.
    if (!HasRoomFor(list.items.size() + 1)) {
        state.messages.Show(LimitReachedMessage());
        if (!HasRoomFor(list.items.size())) return;
    }
    if (form.chosenMacro == kNoMacroSelected || !LimitsAreTaken(state, form)) return;
    // The first item makes this window's kind the owner of the list.
    if (list.items.empty()) lists.SetOwner(form.kind);
    AddBuildItem(list, form.chosenMacro, form.whenTrue, LimitRecord{form.chosenMacro, form.lowLimit, form.highLimit});
    form.readyLines.push_back(ReadyLineOf(state.library, form.kind, list.items.back()));
}

void ClearBuildList(AppState& state, BuildLists& lists, BuildForm& form) {
    // Counts whichever is longer, items or ready lines. A single item is cleared without a
    // question, and more than one is cleared only after the user agrees.
    const std::size_t count = std::max(lists.Current().items.size(), form.readyLines.size());
    if (count > 1 && !state.messages.Ask(ClearListQuestion(count))) return;
    EmptyBuildList(state, lists, form);
}

void RemoveBuildItem(BuildLists& lists, BuildForm& form, std::size_t index) {
    BuildList& list = lists.Current();
    // An index outside either list is ignored.
    if (index >= list.items.size() || index >= form.readyLines.size()) return;
    const std::string name = list.items[index].name;
    const auto sameName = [&](const auto& record) { return record.name == name; };
    // Items and limit records of a name are added together, so the item's rank
    // among the items of its name is its record's rank among the records.
    const auto rank =
        std::count_if(list.items.begin(), list.items.begin() + static_cast<std::ptrdiff_t>(index), sameName);
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(index));
    form.readyLines.erase(form.readyLines.begin() + static_cast<std::ptrdiff_t>(index));
    auto record = list.limits.begin();
    // The post-decrement stops on the record whose rank equals the item's rank. Worked case: for
    // items A, B, A, removing index 2 gives rank 1, so the loop passes the first A record and
    // stops on the second.
    for (auto seen = rank; record != list.limits.end(); ++record) {
        if (sameName(*record) && seen-- == 0) break;
    }
    // When fewer records of the name exist than the rank needs, no record is erased here.
    if (record != list.limits.end()) list.limits.erase(record);
    // Records no item of the name is left to use go as well.
    if (std::none_of(list.items.begin(), list.items.end(), sameName)) std::erase_if(list.limits, sameName);
}

void PickSdlName(BuildForm& form, std::size_t index) {
    // An index outside the names is ignored, and the file name box takes the picked name.
    if (index >= form.sdlNames.size()) return;
    form.selectedSdl = index;
    form.sdlFileName = form.sdlNames[index];
}

void BuildSdl(AppState& state, const BuildLists& lists, BuildForm& form) {
    if (!lists.Current().items.empty() && !form.sdlFileName.empty()) {
        // The name is completed only when there is something to build and a name was typed, so the
        // empty-list and no-name failures still report the name as typed.
        form.sdlFileName = CompleteSdlFileName(form.sdlFileName);
    }
    const BuildOutcome outcome =
        BuildSdlFile(BuildPlaceOf(state), state.library, BuildRequestOf(state, lists.Current(), form));
    // SDL_List is read again before the messages show, so they stand over the list that holds the SDL.
    const bool checked = !outcome.failure || (outcome.failure->kind != BuildFailureKind::EmptyList &&
                                              outcome.failure->kind != BuildFailureKind::NoFileName);
    const bool listed = checked && FillSdlList(state, form);
    for (const Message& message : outcome.MessagesToShow()) state.messages.Show(message);
    // The unreadable-presets message follows the build's own messages.
    if (checked && !listed) state.messages.Show(kPresetsUnreadable);
}

void DeleteSdl(AppState& state, BuildForm& form) {
    if (!form.selectedSdl || *form.selectedSdl >= form.sdlNames.size()) return;
    const std::string name = form.sdlNames[*form.selectedSdl];
    const std::string sdlName = SdlNamePrefix(form.kind) + name;
    const auto fsds = FsdsFolder(state.settings.fsdsPath);
    // Without an FSDS folder, or with a name that is not a plain file name, the user is still
    // asked to confirm, but the answer only brings the failure message, and nothing is deleted.
    if (!fsds || !IsPlainSdlFileName(name)) {
        if (state.messages.Ask(ConfirmDeleteQuestion(fs::path(kSdlFolderName) / sdlName)))
            state.messages.Show(kDeleteFailed);
        return;
    }
    const fs::path sdl = *fsds / kSdlFolderName / sdlName;
    if (IsGone(sdl)) {
        // Only the registration is left to remove.
        if (!state.messages.Ask(RegistrationOnlyQuestion(sdl))) return;
        if (!UnregisterSdlPreset(*fsds, state.programFolder, sdlName) || !FillSdlList(state, form)) {
            state.messages.Show(kDeleteFailed);
            return;
        }
        // The name box goes back to the default, since the name it held no longer refers to a
        // registered SDL.
        form.sdlFileName = kDefaultSdlFileName;
        state.messages.Show(RegistrationRemoved(sdlName));
        return;
    }
    if (!state.messages.Ask(ConfirmDeleteQuestion(sdl))) return;
    if (!DeleteSelectedSdl(state, form, *fsds, sdlName)) {
        state.messages.Show(kDeleteFailed);
        return;
    }
    form.sdlFileName = kDefaultSdlFileName;
    state.messages.Show(kDeleted);
}

void ExitBuildForm(AppState& state, BuildLists& lists, BuildForm& form) {
    // The list is taken back for this kind before it is emptied, so RememberBuildList saves it
    // under the right owner.
    lists.TakeBack(form.kind);
    EmptyBuildList(state, lists, form);
    form.chosenMacro = kNoMacroSelected;
    form.lowLimit = kNoLimit;
    form.highLimit = kNoLimit;
    form.conditionsEnabled = true;
}

std::optional<std::string> SdlListing(AppState& state, const BuildList& list, SdlKind kind) {
    if (list.items.empty()) {
        state.messages.Show(NothingToBuildMessage());
        return std::nullopt;
    }
    // The motions file is read only if a listed item needs it, because MotionFileSource reads at
    // the first request.
    try {
        MotionFileSource motions(state.programFolder);
        return ListSdl(kind, list, state.library, motions);
    } catch (const BuildError& error) {
        state.messages.Show(error.message());
    } catch (const FatalError& error) {
        // The build would end the program here; a listing writes nothing, so it need not.
        state.messages.Show(error.message());
    }
    return std::nullopt;
}

std::string ReadyLineOf(const MacroLibrary& library, SdlKind kind, const BuildItem& item) {
    if (item.IsCode()) return DescribeCode(item.code);
    // The condition is appended only when the entry offers conditions for this kind; code items
    // are described from their code.
    return OfferOf(kind, library.EntryShown(item.name)).conditions ? item.name + item.condition : item.name;
}

fs::path LastListPath(const AppState& state, SdlKind kind) {
    return state.FileInProgramFolder(kind == SdlKind::Aircraft ? "lastlist-aircraft.qvlist"
                                                               : "lastlist-scenery.qvlist");
}

bool HasLastList(const AppState& state, SdlKind kind) {
    std::error_code error;
    return fs::is_regular_file(LastListPath(state, kind), error);
}

void RememberBuildList(const AppState& state, const BuildLists& lists) {
    const auto kind = lists.Owner();
    // An empty list or a list with no owner is not written, so the last-list file keeps the
    // previous list.
    if (lists.Current().items.empty() || !kind) return;
    // Losing the last list is no reason to stop the user: a failed write goes unreported.
    RewriteBinaryFile(LastListPath(state, *kind), state.FileInProgramFolder(kRewriteTempFileName),
                      FormatListFile(lists.Current(), *kind, state.library));
}

std::optional<fs::path> SelectedSdlPath(const AppState& state, const BuildForm& form) {
    if (!form.selectedSdl || *form.selectedSdl >= form.sdlNames.size()) return std::nullopt;
    // Without an SDL macros folder, the result is the bare prefixed name as a relative path.
    return SdlMacrosFolder(state.settings.fsdsPath).value_or(fs::path()) /
           (SdlNamePrefix(form.kind) + form.sdlNames[*form.selectedSdl]);
}

void OpenSdlFile(AppState& state, BuildLists& lists, BuildForm& form, const fs::path& path) {
    // Starts as an empty list, so read holds a value even if the work does not run.
    Result<BuildList> read = BuildList{};
    const bool done = RunLongWork(state.longWork, "Reading " + path.filename().string() + "\u2026", true,
                                  [&](WorkProgress& progress) {
                                      MotionFileSource motions(state.programFolder);
                                      read = ReadSdlFile(path, form.kind, state.library, motions, &progress);
                                  });
    // Cancelled or unfinished work leaves the list and the form untouched.
    if (!done) return;
    if (!read) {
        state.messages.Show(SdlReadMessage(read.failure()));
        return;
    }
    // The file name box changes only when the user agrees to replace the list.
    if (ReplaceBuildList(state, lists, form, std::move(*read), path)) {
        form.sdlFileName = SdlFileNameOf(path, form.kind);
    }
}

void OpenListFile(AppState& state, BuildLists& lists, BuildForm& form, const fs::path& path) {
    auto read = ReadListFile(path, form.kind, state.library);
    if (!read) {
        state.messages.Show(ListFileMessage(read.failure()));
        return;
    }
    ReplaceBuildList(state, lists, form, std::move(*read), path);
}

void ReopenLastList(AppState& state, BuildLists& lists, BuildForm& form) {
    OpenListFile(state, lists, form, LastListPath(state, form.kind));
}

bool SaveListFile(AppState& state, const BuildLists& lists, const BuildForm& form, const fs::path& path) {
    const auto saved = RewriteBinaryFile(path, state.FileInProgramFolder(kRewriteTempFileName),
                                         FormatListFile(lists.Current(), form.kind, state.library));
    if (saved) return true;
    const FileFailure& failure = saved.failure();
    // When the file was replaced but a later step failed, the list counts as saved and a warning
    // explains the failure; a save that did not replace the file returns false.
    if (failure.replaced) {
        state.messages.Show({FailureLine(failure), kListFileErrorTitle, MessageIcon::Warning});
        return true;
    }
    state.messages.Show({"The build list could not be saved as " + path.string() + ".\n" + FailureLine(failure),
                         kListFileErrorTitle, MessageIcon::Error});
    return false;
}

// Maps each kind and option to its own control, four controls in all.
SettingControl DeliveryControl(SdlKind kind, DeliveryOption option) {
    const bool send = option == DeliveryOption::SendToSdlFolder;
    if (kind == SdlKind::Aircraft) return send ? SettingControl::AirSendToFsdsFolder : SettingControl::AirModifyPresets;
    return send ? SettingControl::SceSendToFsdsFolder : SettingControl::SceModifyPresets;
}

// Returns nothing for a control that belongs to the other kind or to no delivery option.
std::optional<DeliveryOption> DeliveryOptionOf(SdlKind kind, SettingControl control) {
    for (const DeliveryOption option : {DeliveryOption::SendToSdlFolder, DeliveryOption::AddToVarPresets}) {
        if (DeliveryControl(kind, option) == control) return option;
    }
    return std::nullopt;
}

// Both kinds share one setting string per option. The return names the same option's control for
// the other kind.
SettingControl ClickDeliveryBox(Settings& settings, SdlKind kind, DeliveryOption option, bool checked) {
    std::string& setting =
        option == DeliveryOption::SendToSdlFolder ? settings.sendToSdlFolder : settings.addToVarPresets;
    setting = YesNoText(checked);
    const SdlKind other = kind == SdlKind::Aircraft ? SdlKind::Scenery : SdlKind::Aircraft;
    return DeliveryControl(other, option);
}

}  // namespace quorvel
