// Owners of Windows handles: each releases its handle on every path.
#pragma once

#include <windows.h>

#include <utility>

namespace tavo::base {

// A handle released by a close function; `invalid` is the value that means none.
template <typename Handle, auto Close, auto Invalid>
class UniqueResource {
public:
    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(handle) {}
    ~UniqueResource() { Reset(); }
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.Release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != Handle(Invalid); }
    Handle Release() { return std::exchange(handle_, Handle(Invalid)); }
    // Closing keeps the thread's last error, so that a failure can be read
    // after the owners of its call have let go of their handles.
    void Reset(Handle handle = Handle(Invalid)) {
        if (handle_ != Handle(Invalid)) {
            const DWORD error = ::GetLastError();
            Close(handle_);
            ::SetLastError(error);
        }
        handle_ = handle;
    }
    // For a call that returns the handle through a pointer: lets go of the
    // one held and takes what the call writes.
    Handle* Put() {
        Reset();
        return &handle_;
    }

private:
    Handle handle_ = Handle(Invalid);
};

namespace handles_detail {
inline void CloseKernelHandle(HANDLE h) { ::CloseHandle(h); }
inline void CloseFind(HANDLE h) { ::FindClose(h); }
inline void CloseKey(HKEY k) { ::RegCloseKey(k); }
inline void UnloadModule(HMODULE m) { ::FreeLibrary(m); }
inline void UnmapView(const void* view) { ::UnmapViewOfFile(view); }
inline void DeleteGdiObject(HGDIOBJ o) { ::DeleteObject(o); }
inline void ReleaseHeldMutex(HANDLE m) { ::ReleaseMutex(m); }
inline void DeleteDc(HDC dc) { ::DeleteDC(dc); }
inline void DestroyWindowHandle(HWND w) { ::DestroyWindow(w); }
}  // namespace handles_detail

// Process, thread, event and mapping handles: null means none.
using UniqueHandle = UniqueResource<HANDLE, handles_detail::CloseKernelHandle, nullptr>;
// File handles from CreateFileW: INVALID_HANDLE_VALUE means none.
using UniqueFile = UniqueResource<HANDLE, handles_detail::CloseKernelHandle, -1>;
using UniqueFind = UniqueResource<HANDLE, handles_detail::CloseFind, -1>;
using UniqueKey = UniqueResource<HKEY, handles_detail::CloseKey, nullptr>;
using UniqueModule = UniqueResource<HMODULE, handles_detail::UnloadModule, nullptr>;
using UniqueView = UniqueResource<const void*, handles_detail::UnmapView, nullptr>;
// Ownership of a mutex that this thread acquired (the mutex handle itself has
// its own owner): released on destruction.
using HeldMutex = UniqueResource<HANDLE, handles_detail::ReleaseHeldMutex, nullptr>;
using UniqueGdiObject = UniqueResource<HGDIOBJ, handles_detail::DeleteGdiObject, nullptr>;
// Memory device contexts from CreateCompatibleDC.
using UniqueDc = UniqueResource<HDC, handles_detail::DeleteDc, nullptr>;
// A window, destroyed on the thread that made it (the only one that can).
using UniqueWindow = UniqueResource<HWND, handles_detail::DestroyWindowHandle, nullptr>;

// The process and thread handles that CreateProcessW returns.
class ProcessInformation {
public:
    ProcessInformation() = default;
    ProcessInformation(const ProcessInformation&) = delete;
    ProcessInformation& operator=(const ProcessInformation&) = delete;
    ~ProcessInformation() { Reset(); }
    // For CreateProcessW: lets go of the handles held and takes the new ones.
    PROCESS_INFORMATION* Put() {
        Reset();
        return &info_;
    }
    HANDLE Process() const { return info_.hProcess; }
    HANDLE Thread() const { return info_.hThread; }
    DWORD ProcessId() const { return info_.dwProcessId; }
    explicit operator bool() const { return info_.hProcess != nullptr; }

private:
    void Reset() {
        UniqueHandle process(info_.hProcess);
        UniqueHandle thread(info_.hThread);
        info_ = {};
    }

    PROCESS_INFORMATION info_ = {};
};

// The device context of a window (or of the screen for none), released again.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context; the previous one is put back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint of one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window) { ::BeginPaint(window, &paint_); }
    ~PaintScope() { ::EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return paint_.hdc; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
};

}  // namespace tavo::base
