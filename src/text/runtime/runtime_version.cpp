#include "text/runtime/runtime_version.h"

namespace tavo::text {

JavaVersion RuntimeVersionOf(const std::wstring& text) {
    JavaVersion version;
    version.Parse(text, 0);
    const int feature = version.Part(0);
    // Releases 2 to 8 were numbered 1.2 to 1.8; 9 and later are numbered as written.
    if (feature >= 2 && feature <= 8) {
        return JavaVersion(1, feature, version.Part(1), version.Part(2));
    }
    return version;
}

std::string WholeLinesWithin(const std::string& content, size_t limit) {
    if (content.size() <= limit) return content;
    const size_t lastBreak = content.rfind('\n', limit - 1);
    return lastBreak == std::string::npos ? std::string() : content.substr(0, lastBreak + 1);
}

bool ParseReleaseVersion(const std::string& content, JavaVersion& version) {
    static constexpr char kKey[] = "JAVA_VERSION=";
    constexpr size_t kKeyLength = sizeof kKey - 1;
    // A file saved as UTF-8 by an editor may begin with the byte order mark.
    const size_t first = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t start = first; start < content.size();) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        if (content.compare(start, kKeyLength, kKey) == 0) {
            // The value is ASCII: digits, dots, underscores and quotes.
            version = RuntimeVersionOf(std::wstring(content.begin() + start + kKeyLength, content.begin() + end));
            return !version.IsUnset();
        }
        start = end + 1;
    }
    return false;
}

}  // namespace tavo::text
