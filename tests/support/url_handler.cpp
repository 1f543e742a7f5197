#include "url_handler.h"

namespace e2e {

UrlHandlerRecorder::UrlHandlerRecorder() : exe_(folder_ / L"urlrecorder.exe") {
    CopyFileTo(BinFile(L"urlrecorder.exe"), exe_);
    // The shell looks the handler up under HKEY_CLASSES_ROOT, which Wine
    // takes from the machine's classes only.
    const std::string command = RegistryString(L"\"" + exe_ + L"\" \"%1\"");
    httpsHandler_ = std::make_unique<RegistryOverride>(
        HKEY_LOCAL_MACHINE, L"Software\\Classes\\https\\shell\\open\\command", L"", REG_SZ, command);
    httpHandler_ = std::make_unique<RegistryOverride>(
        HKEY_LOCAL_MACHINE, L"Software\\Classes\\http\\shell\\open\\command", L"", REG_SZ, command);
}

std::vector<std::wstring> UrlHandlerRecorder::Opened() const {
    const std::string bytes = ReadBinaryFile(exe_ + L".log");
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    const std::wstring prefix = L"\"" + exe_ + L"\" \"";
    std::vector<std::wstring> opened;
    for (size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
        std::wstring line = text.substr(start, end - start);
        // The recorded command line is the program and the quoted address.
        if (line.compare(0, prefix.size(), prefix) == 0 && line.size() > prefix.size() && line.back() == L'"') {
            line = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        }
        opened.push_back(line);
    }
    return opened;
}

std::vector<std::wstring> UrlHandlerRecorder::WaitForOpened(size_t count, DWORD timeoutMs) const {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    std::vector<std::wstring> opened = Opened();
    while (opened.size() < count && GetTickCount64() < deadline) {
        Sleep(20);
        opened = Opened();
    }
    return opened;
}

}  // namespace e2e
