// The processor a VM library was built for, read from its file.
#pragma once

#include <cstdint>
#include <string>

namespace tavo::runtime {

struct ImageMachine {
    bool valid = false;
    std::uint16_t machine = 0;  // the file header's Machine field of a valid image
};

// Maps the file read-only and reads its headers. A file that cannot be
// opened or mapped, or whose headers are incomplete or wrong, is not a
// valid image.
ImageMachine ReadImageMachine(const std::wstring& path);

}  // namespace tavo::runtime
