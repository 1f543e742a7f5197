// The settings reader against its oracle, the Windows INI functions: a
// Windows program (run under Wine, as the native fuzz build has no Windows)
// that takes every file of a corpus folder and a number of mutants of each,
// writes it as a settings file and asks every question of it both ways.
// Prints each difference, keeps each mutant that showed one in the working
// folder, and exits with 1 when there is one.
//
//   settings_read_fuzz <corpus folder> [mutants per input]
#include "config/settings_file.h"
#include "launcher_driver.h"
#include "profile_oracle.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tavo::config;

namespace {

// Bytes that shape INI text, in ANSI and in UTF-16 halves.
const char kAlphabet[] = "[]=;\"' \t\r\n\0\xFF\xFE\xEF\xBB\xBF" "aAcCdDmM+\xE9\x80";

std::string Mutant(std::string bytes, unsigned& state) {
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    const unsigned edits = 1 + next() % 4;
    for (unsigned i = 0; i < edits; ++i) {
        const size_t at = bytes.empty() ? 0 : next() % (bytes.size() + 1);
        const char byte = kAlphabet[next() % (sizeof kAlphabet - 1)];
        switch (next() % 4) {
            case 0: bytes.insert(at, 1, byte); break;
            case 1: if (at < bytes.size()) bytes.erase(at, 1 + next() % 8); break;
            case 2: if (at < bytes.size()) bytes[at] = byte; break;
            default: bytes.insert(at, bytes.substr(next() % (bytes.size() + 1), next() % 24)); break;
        }
    }
    return bytes;
}

// The number of differences for one input.
int Compare(const std::wstring& path, const std::string& bytes, const std::wstring& origin) {
    e2e::WriteBinaryFile(path, bytes);
    SettingsFile plain(path);
    // And as the launcher's main reader: the names first, so that sections
    // the file lacks are not read.
    SettingsFile named(path);
    std::vector<std::wstring> names;
    named.GetSectionNames(names);
    int differences = 0;
    for (const auto& [section, key] : ProfileQuestions(path)) {
        const std::wstring expected = ProfileString(path, section, key);
        for (SettingsFile* reader : {&plain, &named}) {
            const std::wstring actual = reader->GetString(section, key);
            if (actual == expected) continue;
            ++differences;
            std::fwprintf(stderr, L"%ls: [%ls] %ls: read \"%ls\"%ls, the Windows function gives \"%ls\"\n",
                          origin.c_str(), section.c_str(), key.c_str(), actual.c_str(),
                          reader == &named ? L" (names read first)" : L"", expected.c_str());
        }
    }
    return differences;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: settings_read_fuzz <corpus folder> [mutants per input]\n");
        return 2;
    }
    const std::wstring corpus = argv[1];
    const unsigned mutants = argc > 2 ? static_cast<unsigned>(std::wcstoul(argv[2], nullptr, 10)) : 0;
    e2e::TempFolder folder;
    const std::wstring path = folder / L"fuzz.ini";

    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((corpus + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        std::fwprintf(stderr, L"no corpus at %ls\n", corpus.c_str());
        return 2;
    }
    int inputs = 0, differences = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = found.cFileName;
        const std::string seed = e2e::ReadBinaryFile(corpus + L"\\" + name);
        ++inputs;
        differences += Compare(path, seed, name);
        unsigned state = 0;
        for (wchar_t c : name) state = state * 31 + c;
        for (unsigned i = 0; i < mutants; ++i) {
            const std::string mutant = Mutant(seed, state);
            const int found = Compare(path, mutant, name + L" mutant " + std::to_wstring(i));
            if (found > 0) {
                // The input that parted, in the working folder, for the corpus.
                e2e::WriteBinaryFile(L"settings_read-finding-" + name + L"-" + std::to_wstring(i), mutant);
            }
            differences += found;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::fwprintf(stderr, L"%d inputs, %u mutants each, %d differences\n", inputs, mutants, differences);
    return inputs == 0 || differences > 0 ? 1 : 0;
}
