// The date and time picture of an output file name, with model passes in
// place of the Windows formats: the time pass writes digits for h, H, m and
// s runs, the marker "P/M\\y" for a run of two or more t (letters that the
// date pass would take for a month and a year, and separators) and ".." for a
// single t, as a user's locale may have them; the date pass digits for d, M,
// y and g runs; both remove single quotes and keep what they enclose.
#include "fuzz_input.h"
#include "text/output/time_stamp_picture.h"

#include <vector>

using namespace tavo::text;

namespace {

constexpr std::size_t kBuffer = 259;
const std::wstring kMarker = L"P/M\\y";
// The marker as it reaches the name: its separators are none.
const std::wstring kMarkerInName = L"P-M-y";

bool ModelPass(std::wstring& picture, const std::wstring& letters, bool time) {
    std::wstring out;
    bool quoted = false;
    for (std::size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            quoted = !quoted;
            ++i;
        } else if (!quoted && letters.find(c) != std::wstring::npos) {
            std::size_t end = i;
            while (end < picture.size() && picture[end] == c) ++end;
            out += time && c == L't' ? (end - i > 1 ? kMarker : L"..") : std::wstring(end - i, L'7');
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    if (picture.size() > kBuffer || out.size() > kBuffer) return false;
    picture = out;
    return true;
}

class ModelFormatter final : public PictureFormatter {
public:
    bool FormatTime(std::wstring& picture) const override { return ModelPass(picture, L"hHmst", true); }
    bool FormatDate(std::wstring& picture) const override { return ModelPass(picture, L"dMyg", false); }
};

bool IsForbidden(wchar_t c) { return std::wstring(L":*?\"<>|").find(c) != std::wstring::npos; }

// Runs of two or more t outside quotes, as the time pass reads them.
std::size_t MarkerRuns(const std::wstring& picture) {
    std::size_t runs = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == L'\'') quoted = !quoted;
        if (!quoted && picture[i] == L't' && (i == 0 || picture[i - 1] != L't') && i + 1 < picture.size() &&
            picture[i + 1] == L't') {
            ++runs;
        }
    }
    return runs;
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The names between separators.
std::vector<std::wstring> Components(const std::wstring& path) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : path) {
        if (IsSeparator(c)) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

bool DotsAndBlanksWithADot(const std::wstring& name) {
    return name.find(L'.') != std::wstring::npos && name.find_first_not_of(L". ") == std::wstring::npos;
}

std::size_t Occurrences(const std::wstring& text, const std::wstring& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned milliseconds = (data[0] | data[1] << 8) % 1000;
    const std::wstring original = FuzzText(data + 2, size - 2);
    std::wstring name = original;
    ExpandTimeStampPicture(name, milliseconds, ModelFormatter());

    const std::size_t first = original.find(L'%');
    const std::size_t last = original.rfind(L'%');
    if (first == std::wstring::npos || first == last || name == original) return 0;

    // The text around the picture stays as written; the signs go.
    const std::size_t after = original.size() - last - 1;
    FUZZ_CHECK(name.size() >= first + after);
    FUZZ_CHECK(name.compare(0, first, original, 0, first) == 0);
    FUZZ_CHECK(name.compare(name.size() - after, after, original, last + 1, after) == 0);
    const std::wstring expanded = name.substr(first, name.size() - first - after);
    for (wchar_t c : expanded) FUZZ_CHECK(!IsForbidden(c));

    // What the passes wrote stays within one name: the separators are the
    // ones written, and a name of dots alone is one written so.
    const std::vector<std::wstring> written = Components(original), made = Components(name);
    FUZZ_CHECK(written.size() == made.size());
    for (std::size_t i = 0; i < made.size() && i < written.size(); ++i) {
        if (!DotsAndBlanksWithADot(made[i])) continue;
        std::wstring plain;
        for (wchar_t c : written[i]) {
            if (c != L'%' && c != L'\'') plain += c;
        }
        FUZZ_CHECK(plain == made[i]);
    }

    // Every marker reaches the name as the time pass wrote it, untouched by
    // the date pass, when nothing but the picture's own text is quoted.
    std::wstring picture = original.substr(first + 1, last - first - 1);
    if (picture.find(L'L') == std::wstring::npos && picture.find(L'\'') == std::wstring::npos &&
        picture.find(L'P') == std::wstring::npos) {
        FUZZ_CHECK(Occurrences(expanded, kMarkerInName) == MarkerRuns(picture));
    }
    return 0;
}
