// The ids of the string table's messages and how their arguments are
// filled in, free of any system call.
#pragma once

#include <initializer_list>
#include <string>

// Ids of the string table.
enum MessageId : unsigned {
    kMsgWindowsError = 202,
    kMsgJniError = 203,
    kMsgComError = 204,
    kMsgJniErrorShort = 205,
    kMsgRuntimeNotFoundServer = 206,
    kMsgRuntimeNotFound = 207,
    kMsgNoModulePath = 208,
    kMsgNoClassPath = 209,
    kMsgNoMainClass = 210,
    kMsgCannotLoadMainClass = 211,
    kMsgNoCreateJavaVm = 212,
    kMsgCannotCreateVm = 213,
    kMsgBrowseTitle = 214,
    kMsgMainClassNotFound = 215,
    kMsgNoMainMethod = 216,
    kMsgNewestVersion = 217,
    kMsgMaximumVersion = 218,
    kMsgMinimumVersion = 219,
    kMsgVersionRequired = 220,
    kMsgVersionBetween = 221,
    kMsgCannotLoadVmLibrary = 222,
    kMsgReasonUnknown = 225,
    // Why the runtime dialog refuses a picked runtime.
    kMsgPickedVersionOutside = 232,
    kMsgPickedOtherProcessor = 233,
    // Only in the console twin's string table.
    kMsgDownloadAddress = 234,
    kMsgJrePathHint = 235,
    // A path that cannot reach the VM in the ANSI code page.
    kMsgPathNotPassable = 240,
};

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
