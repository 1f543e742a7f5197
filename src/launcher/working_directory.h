// Making the executable's folder the current directory.
#pragma once

void OverrideWorkingDirectory();
