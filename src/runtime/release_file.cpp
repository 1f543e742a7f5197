#include "runtime/release_file.h"

#include "base/win_handles.h"
#include "text/runtime/runtime_version.h"

namespace tavo::runtime {

namespace {
// JAVA_VERSION comes within the first lines; a larger file is not a release file.
constexpr DWORD kMaxReleaseFileBytes = 64 * 1024;
}  // namespace

bool ReadReleaseVersion(const std::wstring& home, text::JavaVersion& version) {
    base::UniqueFile file(::CreateFileW((home + L"release").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    // One byte more tells whether the file goes on beyond the limit.
    std::string content(kMaxReleaseFileBytes + 1, '\0');
    DWORD read = 0;
    if (!::ReadFile(file.Get(), &content[0], kMaxReleaseFileBytes + 1, &read, nullptr)) return false;
    content.resize(read);
    return text::ParseReleaseVersion(text::WholeLinesWithin(content, kMaxReleaseFileBytes), version);
}

}  // namespace tavo::runtime
