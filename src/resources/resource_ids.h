// Resource numbers shared by the resource script and the code.
#pragma once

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
