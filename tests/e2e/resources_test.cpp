// The built executable carries its German texts, manifest, icon and version.
#include "launcher_driver.h"
#include "test_paths.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// Keys are string table ids, and the whole text is compared, so the order of %s and %d and a
// trailing line feed count as much as the words. Ids 234 and 235 have their own test below because
// their expected text differs between the console and the GUI executables.
const std::map<unsigned, std::wstring> kTexts = {
    {202, L"Windows Fehler: %s (Fehlernummer = %d).\n"},
    {203, L"JNI Fehler: %s\nReason: %s.\n"},
    {204, L"COM Fehler: %s (Fehlernummer = %d).\n"},
    {205, L"JNI Fehler: %s.\n"},
    {206, L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie eine JRE mit "
          L"Server JVM (%s) von:"},
    {207, L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie eine JRE (%s) "
          L"von:"},
    {208, L"konnte den Modulpfad nicht finden"},
    {209, L"Java-Klassenpfad wurde in der INI-Datei nicht angegeben."},
    {210, L"Main class in der INI-Datei nicht spezifiziert."},
    {211, L"Konnte die Main Class: %s nicht laden.\n"},
    {212, L"Kann CreateJavaVM JNI nicht finden"},
    {213, L"konnte die Java VM nicht erzeugen"},
    {214, L"Nach dem JRE-Verzeichnis suchen"},
    {215, L"Konnte die Main class %s nicht finden.\n"},
    {216, L"Keine Main class in der angegebenen Klasse gefunden.\n"},
    {217, L"neueste Version"},
    {218, L"maximum Version %s"},
    {219, L"minimum Version %s"},
    {220, L"Version %s erforderlich"},
    {221, L"Version zwischen %s und %s"},
    {222, L"Konnte Java VM Bibliothek: %s (Fehlernummer= %d) nicht laden.\n"},
    {223, L"konnte nicht initialisieren"},
    {224, L"konnte Modul nicht initialisieren"},
    {225, L"unbekannt"},
    {226, L"Thread von der VM getrennt"},
    {227, L"JNI Versionsfehler"},
    {228, L"nicht gen\u00fcgend Arbeitsspeicher"},
    {229, L"VM bereits erzeugt"},
    {230, L"ung\u00fcltige Argumente"},
    // The runtime dialog's reasons for refusing a pick.
    {232, L"Version %s dieser JRE passt nicht: %s."},
    {233, L"Diese JRE ist f\u00fcr einen anderen Prozessor gebaut."},
};

// The parameter is the path of an executable. Each TEST_P below runs once per path, against a
// module that SetUp has freshly mapped.
class ExecutableResourcesTest : public ::testing::TestWithParam<std::wstring> {
protected:
    void SetUp() override {
        // Mapping as a data file runs no code and resolves no imports, so one test process can
        // read both x86 and x64 images. The handle is good for resource calls only.
        module_ = LoadLibraryExW(GetParam().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp has failed, and then there is no module
        // to free.
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_P(ExecutableResourcesTest, StringTableHoldsEveryTextInGerman) {
    for (const auto& [id, expected] : kTexts) {
        wchar_t buffer[512];
        // The return value is the number of characters without the terminator, and 0 for a missing
        // id. The missing text then compares as an empty string and fails under its id instead of
        // reading an unset buffer.
        const int length = LoadStringW(module_, id, buffer, 512);
        EXPECT_EQ(std::wstring(buffer, length > 0 ? length : 0), expected) << "id " << id;
        // Strings are stored in blocks of 16, numbered from 1: id 207 gives 207 / 16 + 1 = 13, id
        // 208 gives 14. LoadStringW chooses a language itself, so the block is also looked up
        // under German.
        EXPECT_NE(FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(id / 16 + 1),
                                  MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)),
                  nullptr);
    }
}

TEST_P(ExecutableResourcesTest, CarriesManifestIconAndVersion) {
    HRSRC manifest = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // LockResource returns a pointer into the mapped module, which needs no release but ends with
    // FreeLibrary. The data has no terminating zero, so the string below takes its length from
    // SizeofResource.
    const char* xml = static_cast<const char*>(LockResource(LoadResource(module_, manifest)));
    const std::string text(xml, SizeofResource(module_, manifest));
    // These are literal substrings: another spacing or attribute order in the manifest fails here
    // even if Windows would read it the same way.
    for (const char* piece : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                              "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/PM<",
                              "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                              "PerMonitorV2, PerMonitor, system<",
                              "asInvoker", "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
                              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(text.find(piece), std::string::npos) << piece;
    }
    EXPECT_NE(FindResourceW(module_, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceW(module_, MAKEINTRESOURCEW(1), RT_VERSION), nullptr);
}

// The icon's frames are stored compressed; each size the shell asks for
// decodes to the picture: a blue square with a white mark on a clear margin.
TEST_P(ExecutableResourcesTest, IconDecodesAtEachSize) {
    // This colour is neither of the icon's two, so a pixel that still has it after drawing was
    // left transparent by the icon.
    constexpr COLORREF kBackground = RGB(255, 0, 255);
    constexpr COLORREF kBlue = RGB(0x2A, 0x6F, 0xC4);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    // One pixel to probe for each part of the picture. The coordinates belong to this size alone,
    // since the margin shrinks with the icon: blue starts by (3,3) at 32 pixels and by (1,1) at
    // 16.
    struct Frame {
        int size;
        POINT clear, blue, white;
    };
    for (const Frame& frame : {Frame{32, {1, 1}, {3, 3}, {16, 16}}, Frame{16, {0, 0}, {1, 1}, {8, 8}}}) {
        SCOPED_TRACE(frame.size);
        HICON icon = static_cast<HICON>(
            LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, frame.size, frame.size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        BITMAPINFO info = {};
        // The negative height puts the top row first in memory, and 32 bits per pixel leave no
        // padding between rows. A point is therefore found at y * size + x: (16,16) in the 32
        // pixel frame is pixel 528.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), frame.size, -frame.size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        // The previous bitmap is kept so that it can be selected back before the cleanup.
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(kBackground);
        const RECT all = {0, 0, frame.size, frame.size};
        FillRect(dc, &all, brush);
        EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, frame.size, frame.size, 0, nullptr, DI_NORMAL));
        // GDI may still hold drawing calls in its batch. Reading the bitmap's memory directly is
        // only valid after a flush.
        GdiFlush();
        const auto at = [&](POINT p) {
            // A COLORREF has red in the lowest byte, the DIB has blue there, so the channels are
            // taken apart and put together again: 0x2A6FC4 becomes RGB(0x2A, 0x6F, 0xC4). The top
            // byte is dropped, so alpha does not affect the comparison.
            const DWORD pixel = static_cast<const DWORD*>(bits)[p.y * frame.size + p.x];
            return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);  // a DIB's pixel is 0xRRGGBB
        };
        EXPECT_EQ(at(frame.clear), kBackground);
        EXPECT_EQ(at(frame.blue), kBlue);
        EXPECT_EQ(at(frame.white), kWhite);
        // The bitmap must leave the device context first, because GDI does not delete one that is
        // still selected. Deleting it also frees the memory behind bits, so all pixels are read
        // before this.
        SelectObject(dc, old);
        DeleteObject(brush);
        DeleteObject(bitmap);
        DeleteDC(dc);
        DestroyIcon(icon);
    }
}

// Reads a dialog template (DLGTEMPLATEEX) item by item.
class TemplateReader {
public:
    // The reader keeps only a moving position and knows no end. Callers must read the fields in
    // exactly the template's order and keep the module mapped meanwhile.
    explicit TemplateReader(const BYTE* data) : p_(data) {}
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    short Short() { return Take<short>(); }
    // A string, or "#n" for an ordinal.
    std::wstring NameOrOrdinal() {
        // The first word decides the form: 0xFFFF means that an ordinal follows, 0 is an empty
        // string, anything else is already the first character. The words 0xFFFF, 128 give "#128".
        const WORD first = Word();
        if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
        std::wstring text;
        // The loop also consumes the terminating zero, so the position ends on the field after the
        // string.
        for (WORD c = first; c != 0; c = Word()) text += static_cast<wchar_t>(c);
        return text;
    }
    // Alignment counts from the start of the template, not from address zero: offset 26 moves to
    // 28, while 28 stays.
    void AlignToDword(const BYTE* start) {
        while ((p_ - start) % 4 != 0) ++p_;
    }
    void Skip(size_t bytes) { p_ += bytes; }

private:
    template <typename T>
    T Take() {
        // Strings of any length come before later fields, so the position may not be aligned for
        // T. Copying the bytes avoids a misaligned read.
        T value;
        memcpy(&value, p_, sizeof value);
        p_ += sizeof value;
        return value;
    }
    const BYTE* p_;
};

// One expected control. An id of -1 is the template's 0xFFFFFFFF seen as an int, shared by
// controls that need no id of their own.
struct ItemExpectation {
    int id;
    const wchar_t* type;  // #128 button, #129 edit, #130 static
    std::wstring text;
    short x, y, cx, cy;
    DWORD styleBits;      // must all be set
    bool tabStop;
};

TEST_P(ExecutableResourcesTest, RuntimeDialogTemplateIsGermanWithEveryControl) {
    HRSRC found = FindResourceExW(module_, RT_DIALOG, MAKEINTRESOURCEW(201), MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    ASSERT_NE(found, nullptr);
    const auto* start = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    TemplateReader read(start);
    // Version 1 followed by 0xFFFF marks the extended form. Both are assertions because every
    // later read depends on that layout.
    ASSERT_EQ(read.Word(), 1);
    ASSERT_EQ(read.Word(), 0xFFFF);
    read.Dword();  // help id
    read.Dword();  // extended style
    const DWORD style = read.Dword();
    // Only the listed bits are required here; further style bits would pass.
    EXPECT_EQ(style & (DS_MODALFRAME | DS_SETFOREGROUND | WS_CAPTION | WS_SYSMENU | WS_POPUP | DS_SETFONT),
              static_cast<DWORD>(DS_MODALFRAME | DS_SETFOREGROUND | WS_CAPTION | WS_SYSMENU | WS_POPUP | DS_SETFONT));
    const WORD count = read.Word();
    // The dialog's position is read only to step over it; its size is checked next.
    read.Short();
    read.Short();
    EXPECT_EQ(read.Short(), 219);
    EXPECT_EQ(read.Short(), 145);
    EXPECT_EQ(read.NameOrOrdinal(), L"");  // menu
    EXPECT_EQ(read.NameOrOrdinal(), L"");  // class
    EXPECT_EQ(read.NameOrOrdinal(), L"JRE nicht gefunden");
    // The font fields are present because of DS_SETFONT, checked above. After the point size come
    // the weight and one word that holds the italic and charset bytes, both skipped.
    EXPECT_EQ(read.Word(), 8);
    read.Word();
    read.Word();
    EXPECT_EQ(read.NameOrOrdinal(), L"MS Shell Dlg");

    // The entries stand in template order, which is also the tab order, so moving a control in the
    // resource means moving it here.
    const ItemExpectation items[] = {
        {1, L"#128", L"Ok", 107, 122, 50, 14, BS_DEFPUSHBUTTON, true},
        {2, L"#128", L"Abbrechen", 161, 122, 50, 14, BS_PUSHBUTTON, true},
        {201, L"#129", L"", 60, 89, 91, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, true},
        {-1, L"#130", L"JRE Pfad:", 12, 92, 45, 8, SS_LEFT, false},
        {202, L"#128", L"Durchsuche...", 154, 89, 52, 14, BS_PUSHBUTTON, true},
        {-1, L"#128", L"Kein JRE", 8, 11, 203, 103, BS_GROUPBOX, false},
        {204, L"#130", L"#32513", 16, 24, 20, 20, SS_ICON, false},
        {203, L"#130", L"", 42, 24, 149, 24, SS_LEFT, false},
        {205, L"#130", L"https://www.java.com/download/", 44, 55, 75, 8, SS_LEFT, false},
        {206, L"#130", L"Wenn Sie ein JRE installiert haben, k\u00f6nnen Sie unten danach suchen:", 12, 70, 195, 17,
         SS_LEFT, false},
        // Why a picked runtime is refused; empty until then.
        {207, L"#130", L"", 12, 104, 195, 8, SS_LEFT, false},
    };
    // The loop reads as many items as the table has, so a different count must stop the test
    // before it reads beyond the template.
    ASSERT_EQ(count, std::size(items));
    for (const ItemExpectation& item : items) {
        // Each item starts on a DWORD boundary, but the strings of the header or of the item
        // before can end off one.
        read.AlignToDword(start);
        read.Dword();  // help id
        read.Dword();  // extended style
        const DWORD itemStyle = read.Dword();
        // Declarators are evaluated from left to right, which keeps the four reads in order. As
        // arguments of one function call they would have no fixed order.
        const short x = read.Short(), y = read.Short(), cx = read.Short(), cy = read.Short();
        const int id = static_cast<int>(read.Dword());
        std::wstring type = read.NameOrOrdinal();
        // A class given by name instead of its ordinal.
        if (_wcsicmp(type.c_str(), L"Static") == 0) type = L"#130";
        const std::wstring text = read.NameOrOrdinal();
        // The inner call reads the length of the creation data and moves past that word before
        // Skip adds the length. With 0 nothing more is skipped.
        read.Skip(read.Word());
        EXPECT_EQ(id, item.id) << "item " << testing::PrintToString(item.text);
        EXPECT_EQ(type, item.type) << "item " << item.id;
        EXPECT_EQ(text, item.text) << "item " << item.id;
        // Comparing the four values as one vector makes a failure print the whole rectangle.
        EXPECT_EQ((std::vector<short>{x, y, cx, cy}), (std::vector<short>{item.x, item.y, item.cx, item.cy}))
            << "item " << item.id;
        EXPECT_EQ(itemStyle & item.styleBits, item.styleBits) << "item " << item.id;
        EXPECT_EQ((itemStyle & WS_TABSTOP) != 0, item.tabStop) << "item " << item.id;
        // SS_LEFT is 0, so the mask test above passes for any static. Comparing the complete type
        // field tells left-aligned text from an icon or another kind.
        if (item.type == std::wstring(L"#130")) {
            EXPECT_EQ(itemStyle & SS_TYPEMASK, item.styleBits) << "item " << item.id;
        }
    }
}

// The head of an extended dialog template (DLGTEMPLATEEX).
#pragma pack(push, 1)
struct DialogTemplateHead {
    // Packed, the fields take 26 bytes as in the resource; with default packing the size would
    // round up to 28 and the size check below would ask for too much.
    WORD version, signature;
    DWORD helpId, extendedStyle, style;
    WORD items;
    short x, y, cx, cy;
};
#pragma pack(pop)

TEST_P(ExecutableResourcesTest, CarriesTheExceptionDialogInGerman) {
    HRSRC dialog = FindResourceExW(module_, RT_DIALOG, MAKEINTRESOURCEW(231), MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(SizeofResource(module_, dialog), sizeof(DialogTemplateHead));
    const auto* head = static_cast<const DialogTemplateHead*>(LockResource(LoadResource(module_, dialog)));
    EXPECT_EQ(head->version, 1);
    EXPECT_EQ(head->signature, 0xFFFF);
    // Unlike the runtime dialog's style, this one must match exactly, so an added bit fails too.
    EXPECT_EQ(head->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT | DS_FIXEDSYS));
    EXPECT_EQ(head->items, 8);
    EXPECT_EQ(head->cx, 275);
    EXPECT_EQ(head->cy, 242);
}

INSTANTIATE_TEST_SUITE_P(Executables, ExecutableResourcesTest,
                         ::testing::Values(e2e::LauncherExe(), e2e::Launcher64Exe(), e2e::LauncherConsoleExe(),
                                           e2e::Launcher64ConsoleExe()));

// The console twins carry what stands in for the runtime dialog's link and
// folder field; the GUI launchers leave their string table as it is.
TEST(ExecutableResourcesTest, ConsoleTwinsHaveTheDownloadAddressAndTheJrePathHint) {
    for (const std::wstring& path : {e2e::LauncherConsoleExe(), e2e::Launcher64ConsoleExe()}) {
        EXPECT_EQ(e2e::LauncherMessage(234, path), L"https://www.java.com/download/");
        EXPECT_EQ(e2e::LauncherMessage(235, path),
                  L"Ist eine JRE installiert, tragen Sie ihren Ordner als \"JRE Path\" im Abschnitt [Java Runtime "
                  L"Environment] der Datei %s ein.");
    }
    for (const std::wstring& path : {e2e::LauncherExe(), e2e::Launcher64Exe()}) {
        EXPECT_EQ(e2e::LauncherMessage(234, path), L"");
        EXPECT_EQ(e2e::LauncherMessage(235, path), L"");
    }
}

// The manifest decides the process's DPI awareness before any code runs:
// the application's main runs per-monitor aware (in the second form where
// the system has it), as under the runtime's own java.exe, in either
// executable, the console twin too.
TEST(ProcessDpiAwarenessTest, MainRunsPerMonitorAware) {
    // Each launcher is paired with the VM directory of its own bitness, because a process cannot
    // load a library built for the other one.
    struct Case { std::wstring launcher; std::wstring vmBinDir; };
    for (const Case& c : {Case{e2e::LauncherExe(), testpaths::kBinDir}, Case{e2e::Launcher64Exe(), testpaths::kTwinBinDir},
                          Case{e2e::LauncherConsoleExe(), testpaths::kBinDir}}) {
        SCOPED_TRACE(c.launcher);
        // A new scenario for each case keeps the log of one launcher out of the checks of the
        // next.
        e2e::VmScenario vm{testvm::Variant::Full, L"bin\\client\\jvm.dll", c.launcher, c.vmBinDir};
        vm.Configure();
        vm.script.Watch();
        const e2e::RunResult result = vm.Run();
        EXPECT_EQ(result.exitCode, 0u);
        const testvm::Log log = vm.Log();
        const auto dpi = log.First(L"DPI");
        ASSERT_TRUE(dpi) << log.Describe(L"ARGS");
        EXPECT_EQ(dpi->Get(L"awareness"), L"2");
        // A system without the second form (Windows before 10 1703, Wine 8)
        // takes the plain per-monitor one.
        EXPECT_EQ(dpi->Get(L"v2"), dpi->Get(L"v2Known"));
    }
}

TEST(ExecutableImageTest, ShippedExecutablesAreX86AndX64OfTheirSubsystem) {
    struct Expected { std::wstring path; WORD machine; WORD subsystem; };
    for (const Expected& e : {Expected{e2e::LauncherExe(), IMAGE_FILE_MACHINE_I386, IMAGE_SUBSYSTEM_WINDOWS_GUI},
                              Expected{e2e::Launcher64Exe(), IMAGE_FILE_MACHINE_AMD64, IMAGE_SUBSYSTEM_WINDOWS_GUI},
                              Expected{e2e::LauncherConsoleExe(), IMAGE_FILE_MACHINE_I386, IMAGE_SUBSYSTEM_WINDOWS_CUI},
                              Expected{e2e::Launcher64ConsoleExe(), IMAGE_FILE_MACHINE_AMD64,
                                       IMAGE_SUBSYSTEM_WINDOWS_CUI}}) {
        const std::string image = e2e::ReadBinaryFile(e.path);
        ASSERT_GT(image.size(), 0x200u);
        // In a PE file the DWORD at 0x3C holds the file offset of the NT headers. The size check
        // before it makes sure that this field is there.
        const auto offset = *reinterpret_cast<const LONG*>(image.data() + 0x3C);
        // The 32-bit structure serves for the x64 files as well: the file header, which holds the
        // machine, is the same in both forms.
        const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(image.data() + offset);
        EXPECT_EQ(headers->FileHeader.Machine, e.machine);
        // The subsystem sits at the same offset in both optional header forms.
        EXPECT_EQ(headers->OptionalHeader.Subsystem, e.subsystem);
    }
}

}  // namespace
