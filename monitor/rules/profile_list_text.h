// The profile list text ("ProfileList"): the only index of the stored profile names.
// Written form: every name in double quotes, joined by commas ("\"Default\",\"Home\"").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace monitor {

inline constexpr char kDefaultProfileName[] = "Default";
// The library reads the list back only when it fits this many bytes with its terminator.
inline constexpr size_t kProfileListReadLimit = 260;

// Read form: comma-delimited items, blanks and control characters around an item
// skipped, a quoted item may hold commas and blanks ("" inside is one quote).
std::vector<std::string> SplitProfileListText(std::string_view text);
// Written form of the names, in order.
std::string BuildProfileListText(const std::vector<std::string> &names);
// What the delete action and the store step write: the written form and one blank
// (a single blank for no names).
std::string ProfileListTextToStore(const std::vector<std::string> &names);

// Names as the profile list view shows them: "Default" (in any letter case, shown as
// "Default") first, then the others without case in the user's locale's order, each
// name once as the store tells names apart (ASCII letters' case ignored).
std::vector<std::string> ProfileListViewNames(std::string_view text);

// The list text the default-profile store writes: the default name first, then the
// other stored names in stored order; only the default name itself (in any letter
// case) is replaced, never a longer name that begins with it.
std::string DefaultWriteListText(std::string_view storedText, std::string_view defaultName);

bool SameProfileName(std::string_view a, std::string_view b); // ASCII letters' case ignored, as the store does
// The row name that stands for `name` (letter case ignored), nothing when none does.
std::optional<std::string> ListedProfileName(const std::vector<std::string> &rowNames, std::string_view name);
bool FitsProfileListReadLimit(std::string_view text);

// The text the store step writes when a name is added after the view's rows, or
// nothing when a row already carries exactly that name (the list stays as it is).
std::optional<std::string> ProfileListTextAfterAdding(const std::vector<std::string> &rowNames, std::string_view name);

// The text the delete action stores when the row `rowName` leaves the rows of the stored
// text (in the view's order), or nothing when no row carries that name.
std::optional<std::string> ProfileListTextAfterRemoving(std::string_view storedText, std::string_view rowName);

// Why a profile name cannot be created, saved or imported: empty when it can. A name
// must be non-empty, without double quotes (the list text cannot carry them), without
// backslashes (they would split the registry path) and control characters, and must
// leave the stored list within the library's read limit.
std::string ProfileNameRefusal(const std::vector<std::string> &rowNames, std::string_view name);

// The questions before a stored profile is written over or taken out of the list.
inline constexpr char kProfileQuestionCaption[] = "QRX72DB Question?";
std::string OverwriteProfileQuestion(std::string_view storedName);
std::string DeleteProfileQuestion(std::string_view name);

} // namespace monitor
