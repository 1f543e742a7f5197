#include "runtime/image_machine.h"

#include "base/win_handles.h"
#include "text/runtime/pe_header.h"

namespace tavo::runtime {

ImageMachine ReadImageMachine(const std::wstring& path) {
    base::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    // Nobody else may write the file while it is open without write sharing,
    // so its size stays what is read here.
    LARGE_INTEGER fileSize;
    if (!::GetFileSizeEx(file.Get(), &fileSize) || fileSize.QuadPart == 0 ||
        static_cast<unsigned long long>(fileSize.QuadPart) > SIZE_MAX) {
        return {};
    }
    base::UniqueHandle mapping(::CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) return {};
    base::UniqueView view(::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0));
    if (!view) return {};

    ImageMachine result;
    result.valid = text::ReadPeMachine(static_cast<const unsigned char*>(view.Get()),
                                       static_cast<std::size_t>(fileSize.QuadPart), result.machine);
    return result;
}

}  // namespace tavo::runtime
