// Resource numbers shared by the resource script and the code.
#pragma once

#define IDI_APPLICATION_ICON 1
#define IDD_RUNTIME_NOT_FOUND 201
#define IDD_UNCAUGHT_EXCEPTION 231
