#include "runtime/version_requirement.h"

#include "ui/string_table.h"

std::wstring VersionRequirementText(const JavaVersion& minimum, const JavaVersion& maximum) {
    const bool hasMinimum = !minimum.IsUnset();
    const bool hasMaximum = !maximum.IsUnset();
    const MessageId text = !hasMinimum ? (hasMaximum ? kMsgMaximumVersion : kMsgNewestVersion)
                           : !hasMaximum ? kMsgMinimumVersion
                           : minimum.Equals(maximum) ? kMsgVersionRequired
                           : kMsgVersionBetween;
    // Every text names the bounds it has in this order, the lower one first.
    return FormatMessageText(LoadMessageText(text), {(hasMinimum ? minimum : maximum).ToText(), maximum.ToText()});
}
