// The version of a runtime's release file and of a vendor's key name.
#include "fuzz_input.h"
#include "text/runtime/runtime_version.h"

using namespace tavo::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes as the release file holds them, and as UTF-16 a key name.
    JavaVersion version;
    if (ParseReleaseVersion(std::string(reinterpret_cast<const char*>(data), size), version)) {
        FUZZ_CHECK(!version.IsUnset());
    }
    const JavaVersion named = RuntimeVersionOf(FuzzText(data, size));
    // Releases 2 to 8 always take their old form.
    FUZZ_CHECK(named.Part(0) < 2 || named.Part(0) > 8);
    for (int i = 0; i < 4; ++i) FUZZ_CHECK(named.Part(i) >= 0);
    return 0;
}
