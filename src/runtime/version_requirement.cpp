#include "runtime/version_requirement.h"

#include "ui/string_table.h"

namespace tavo::runtime {

std::wstring VersionRequirementText(const text::JavaVersion& minimum, const text::JavaVersion& maximum) {
    const bool hasMinimum = !minimum.IsUnset();
    const bool hasMaximum = !maximum.IsUnset();
    const resources::MessageId text = !hasMinimum               ? (hasMaximum ? kMsgMaximumVersion : kMsgNewestVersion)
                                      : !hasMaximum             ? kMsgMinimumVersion
                                      : minimum.Equals(maximum) ? kMsgVersionRequired
                                                                : kMsgVersionBetween;
    // Every text names the bounds it has in this order, the lower one first.
    return text::FormatMessageText(ui::LoadMessageText(text),
                                   {(hasMinimum ? minimum : maximum).ToText(), maximum.ToText()});
}

}  // namespace tavo::runtime
