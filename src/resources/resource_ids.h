// Resource numbers shared by the resource script and the code: the one list
// of them, so that a number is written once.
#pragma once

// The string table's messages. In the resource script (strings.rc,
// launcher_console.rc) a name stands for its number; in the code for that
// number as a MessageId, the type the reporting functions take. The dialogs'
// numbers (201, 231) are not messages and stay out of the table.
#ifdef RC_INVOKED
#define TAVO_MESSAGE(number) number
#else
namespace tavo::resources {
enum MessageId : unsigned {};
}  // namespace tavo::resources
#define TAVO_MESSAGE(number) static_cast<::tavo::resources::MessageId>(number)
#endif
#define kMsgWindowsError TAVO_MESSAGE(202)
#define kMsgJniError TAVO_MESSAGE(203)
#define kMsgComError TAVO_MESSAGE(204)
#define kMsgJniErrorShort TAVO_MESSAGE(205)
#define kMsgRuntimeNotFoundServer TAVO_MESSAGE(206)
#define kMsgRuntimeNotFound TAVO_MESSAGE(207)
#define kMsgNoModulePath TAVO_MESSAGE(208)
#define kMsgNoClassPath TAVO_MESSAGE(209)
#define kMsgNoMainClass TAVO_MESSAGE(210)
#define kMsgCannotLoadMainClass TAVO_MESSAGE(211)
#define kMsgNoCreateJavaVm TAVO_MESSAGE(212)
#define kMsgCannotCreateVm TAVO_MESSAGE(213)
#define kMsgBrowseTitle TAVO_MESSAGE(214)
#define kMsgMainClassNotFound TAVO_MESSAGE(215)
#define kMsgNoMainMethod TAVO_MESSAGE(216)
#define kMsgNewestVersion TAVO_MESSAGE(217)
#define kMsgMaximumVersion TAVO_MESSAGE(218)
#define kMsgMinimumVersion TAVO_MESSAGE(219)
#define kMsgVersionRequired TAVO_MESSAGE(220)
#define kMsgVersionBetween TAVO_MESSAGE(221)
#define kMsgCannotLoadVmLibrary TAVO_MESSAGE(222)
#define kMsgCannotInitialize TAVO_MESSAGE(223)
#define kMsgCannotInitializeModule TAVO_MESSAGE(224)
// Why the VM was not created, for JNI_CreateJavaVM's results -1 to -6 in
// turn: JNI_ERR, JNI_EDETACHED, JNI_EVERSION, JNI_ENOMEM, JNI_EEXIST,
// JNI_EINVAL.
#define kMsgReasonUnknown TAVO_MESSAGE(225)
#define kMsgReasonDetached TAVO_MESSAGE(226)
#define kMsgReasonVersion TAVO_MESSAGE(227)
#define kMsgReasonNoMemory TAVO_MESSAGE(228)
#define kMsgReasonVmExists TAVO_MESSAGE(229)
#define kMsgReasonInvalidArguments TAVO_MESSAGE(230)
// Why the runtime dialog refuses a picked runtime.
#define kMsgPickedVersionOutside TAVO_MESSAGE(232)
#define kMsgPickedOtherProcessor TAVO_MESSAGE(233)
// Only in the console twin's string table.
#define kMsgDownloadAddress TAVO_MESSAGE(234)
#define kMsgJrePathHint TAVO_MESSAGE(235)
// A path that cannot reach the VM in the ANSI code page.
#define kMsgPathNotPassable TAVO_MESSAGE(240)

// Dialogs and the icon.

#define IDI_APPLICATION_ICON 1
#define IDD_RUNTIME_NOT_FOUND 201
#define IDD_UNCAUGHT_EXCEPTION 231

// Where a Java runtime can be downloaded: the link of the runtime-not-found
// dialog, and in the console twin a text of its string table.
#define DOWNLOAD_ADDRESS "https://www.java.com/download/"

// Controls of the runtime-not-found dialog (IDOK and IDCANCEL are its buttons).
#define IDC_RUNTIME_FOLDER 201
#define IDC_BROWSE_RUNTIME 202
#define IDC_RUNTIME_MESSAGE 203
#define IDC_RUNTIME_ERROR_ICON 204
#define IDC_DOWNLOAD_LINK 205
#define IDC_BROWSE_HINT 206
#define IDC_PICK_REFUSAL 207

// Controls of the uncaught-exception dialog (besides IDOK "Ignorieren" and
// IDCANCEL "Stop").
#define IDC_EXCEPTION_ICON 204
#define IDC_EXCEPTION_TRACE 208
#define IDC_EXCEPTION_GROUP 209
#define IDC_EXCEPTION_INTRO 210
#define IDC_EXCEPTION_CHOICE 211
#define IDC_EXCEPTION_WARNING 212
