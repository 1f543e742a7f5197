// The names under which the instances of one executable find each other.
#pragma once

#include <string>

namespace tavo::instance {

// The executable's full path with every backslash turned into an underscore
// (C:\Apps\Tool\tool.exe gives C:_Apps_Tool_tool.exe); in the console twin
// any extension is taken as "exe" (tool.com gives the same name): the name
// of the shared block and of the registered request and answer message.
std::wstring InstanceObjectName(const std::wstring& modulePath);

// The hand-over event, which the primary signals right before main.
inline constexpr const wchar_t* kHandoverEventSuffix = L"_upr_evt";
// The lock a later start holds from writing its arguments until the primary
// has taken them, and the message with which the primary says so.
inline constexpr const wchar_t* kArgumentLockSuffix = L"_arg_mtx";
inline constexpr const wchar_t* kReceiptMessageSuffix = L"_arg_rcp";

}  // namespace tavo::instance
