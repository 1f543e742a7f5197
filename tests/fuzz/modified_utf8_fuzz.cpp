// The modified UTF-8 of JNI names and strings, both ways.
#include "fuzz_input.h"
#include "jni/modified_utf8.h"

using namespace tavo::jni;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any UTF-16 text, NULs and unpaired surrogates included, comes back as
    // it was, and its encoding holds no NUL byte for JNI to stop at.
    const std::wstring text = FuzzText(data, size);
    const std::string encoded = ToModifiedUtf8(text);
    FUZZ_CHECK(encoded.find('\0') == std::string::npos);
    FUZZ_CHECK(encoded.size() >= text.size() && encoded.size() <= 3 * text.size());
    FUZZ_CHECK(FromModifiedUtf8(encoded.c_str()) == text);

    // Any bytes up to the first NUL decode to at most one unit a byte, each a
    // UTF-16 unit; ASCII bytes stand for themselves.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string terminated = bytes.substr(0, bytes.find('\0'));
    const std::wstring decoded = FromModifiedUtf8(terminated.c_str());
    FUZZ_CHECK(decoded.size() <= terminated.size());
    for (wchar_t unit : decoded) FUZZ_CHECK(static_cast<unsigned long>(unit) <= 0xFFFF);
    bool ascii = true;
    for (char c : terminated) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) FUZZ_CHECK(decoded == std::wstring(terminated.begin(), terminated.end()));
    return 0;
}
