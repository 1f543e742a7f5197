#include "runtime/version_requirement.h"

#include "ui/string_table.h"

std::wstring VersionRequirementText(const JavaVersion& minimum, const JavaVersion& maximum) {
    const bool hasMinimum = !minimum.IsUnset();
    const bool hasMaximum = !maximum.IsUnset();
    if (!hasMinimum && !hasMaximum) return LoadMessageText(kMsgNewestVersion);
    if (!hasMinimum) return FormatMessageText(LoadMessageText(kMsgMaximumVersion), {maximum.ToText()});
    if (!hasMaximum) return FormatMessageText(LoadMessageText(kMsgMinimumVersion), {minimum.ToText()});
    if (minimum.Equals(maximum)) return FormatMessageText(LoadMessageText(kMsgVersionRequired), {minimum.ToText()});
    return FormatMessageText(LoadMessageText(kMsgVersionBetween), {minimum.ToText(), maximum.ToText()});
}
