#include "runtime/runtime_selection.h"

#include "base/start_trace.h"

#include <utility>

namespace tavo::runtime {

bool IsWithinVersionBounds(const text::JavaVersion& version, const config::LauncherSettings& settings) {
    // A version that is absent or does not parse cannot be shown to lie
    // within a bound.
    if (version.IsUnset()) return settings.minimumVersion.IsUnset() && settings.maximumVersion.IsUnset();
    if (version.Compare(settings.minimumVersion) < 0) return false;
    return settings.maximumVersion.IsUnset() || version.Compare(settings.maximumVersion) <= 0;
}

std::optional<JavaRuntime> SelectRuntime(std::vector<JavaRuntime> runtimes, const config::LauncherSettings& settings) {
    if (runtimes.empty()) return std::nullopt;

    const bool byFavour = settings.favourSource;
    const bool byServer = settings.jvmType == config::JvmType::FavorServer;
    const auto ranksBefore = [&](const JavaRuntime& a, const JavaRuntime& b) {
        if (byFavour && a.favoured != b.favoured) return a.favoured;
        if (byServer && a.serverVm != b.serverVm) return a.serverVm;
        return a.version.Compare(b.version) > 0;
    };
    // A stable insertion sort: the candidates are a handful, and a library
    // merge sort costs kilobytes of code.
    for (size_t i = 1; i < runtimes.size(); ++i) {
        for (size_t j = i; j > 0 && ranksBefore(runtimes[j], runtimes[j - 1]); --j) {
            std::swap(runtimes[j], runtimes[j - 1]);
        }
    }

    for (const std::wstring& text : settings.preferredVersions) {
        text::JavaVersion pattern;
        pattern.Parse(text, 0);  // a text without digits is the pattern that matches all
        for (const JavaRuntime& runtime : runtimes) {
            if (!runtime.version.MatchesPattern(pattern)) continue;
            if (jni::Tracing()) jni::Trace({"selected \"", runtime.home, "\" by the preferred version \"", text, "\""});
            return runtime;
        }
    }
    if (jni::Tracing()) jni::Trace({"selected \"", runtimes.front().home, "\" as the first of the ranking"});
    return runtimes.front();
}

}  // namespace tavo::runtime
