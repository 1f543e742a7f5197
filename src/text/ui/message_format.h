// How the arguments of the string table's messages (their ids are in
// resources/resource_ids.h) are filled in, free of any system call.
#pragma once

#include "resources/resource_ids.h"

#include <initializer_list>
#include <string>

namespace tavo::text {

// One argument of a message: a string for %s or a number for %d.
struct MessageArgument {
    MessageArgument(std::wstring s) : text(std::move(s)) {}
    MessageArgument(const wchar_t* s) : text(s) {}
    MessageArgument(long n) : isNumber(true), number(n) {}
    MessageArgument(int n) : isNumber(true), number(n) {}
    MessageArgument(unsigned long n) : isNumber(true), number(static_cast<long>(n)) {}

    bool isNumber = false;
    std::wstring text;
    long number = 0;
};

// Replaces each %s and %d of the format, in order, with the next argument;
// "%%" gives one percent sign. Missing arguments give empty text.
std::wstring FormatMessageText(const std::wstring& format, std::initializer_list<MessageArgument> arguments);

}  // namespace tavo::text
