// The sample product as tavo-pack packs it with a translation, in English
// (Language=en) and in a vendor's French (the long texts file of the tool's
// tests): every user sees the texts of their language (Wine takes it from
// LANG) in the message box, on the console, in the runtime dialog and in the
// exception dialog, German users and users of a language the product lacks
// the German ones; and the dialogs' translated texts fit their controls at
// 96 and 144 DPI.
#include "dialog_drive.h"
#include "test_paths.h"
#include "utf8_text.h"
#include "vm_scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::RunOptions;
using e2e::RunResult;
using e2e::VmScenario;

enum class Language { German, English, French };

// A packed product: the folder of its Language value, the language it adds.
struct Product {
    const wchar_t* folder;
    Language language;
};
const Product kEnglishProduct = {L"en", Language::English};
const Product kFrenchProduct = {L"long_fr", Language::French};
const Product kProducts[] = {kEnglishProduct, kFrenchProduct};

// One of the product's executables (Greeter.exe, Greeter.com).
std::wstring Packed(const Product& product, const wchar_t* name) {
    return std::wstring(testpaths::kTranslatedProductsDir) + L"\\" + product.folder + L"\\Greeter\\" + name;
}

// The user this run plays: Wine takes the user's language from LANG when
// the process tree starts (a child started with another LANG in its
// environment block keeps its parent's language), so ctest runs this
// program once for each of these.
struct User {
    const wchar_t* lang;
    Language language;
};

const User kUsers[] = {{L"en_US.UTF-8", Language::English}, {L"en_GB.UTF-8", Language::English},
                       {L"de_DE.UTF-8", Language::German},  {L"de_AT.UTF-8", Language::German},
                       {L"fr_FR.UTF-8", Language::French}};

const User* ThisUser() {
    wchar_t lang[32] = {};
    GetEnvironmentVariableW(L"LANG", lang, 32);
    for (const User& user : kUsers) {
        if (std::wstring(lang) == user.lang) return &user;
    }
    return nullptr;
}

// What a text is in each language.
template <typename Text>
struct Texts {
    Text german, english, french;
    const Text& In(Language language) const {
        return language == Language::English ? english : language == Language::French ? french : german;
    }
};

class TranslationTest : public testing::Test {
protected:
    void SetUp() override {
        user = ThisUser();
        ASSERT_TRUE(user) << "LANG names none of the users this test knows";
    }
    RunOptions AsUser() const {
        RunOptions options;
        options.environment = {{L"APPDATA", appData.Path()}};
        return options;
    }
    // The language the user sees the product in: Windows' lookup finds the
    // translation for users of its language; for any other user it finds
    // none of theirs and takes the first language of the executable, the
    // German copy the tool adds.
    Language Seen(const Product& product) const {
        return user->language == product.language ? product.language : Language::German;
    }

    const User* user = nullptr;
    e2e::TempFolder appData;
};

// The texts of the dialog's static controls but its icon, each ended by a
// line feed.
std::wstring TextsOfStatics(HWND dialog) {
    std::wstring texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (e2e::WindowClass(child) == L"Static" && !icon) texts += e2e::WindowTextOf(child) + L"\n";
    }
    return texts;
}

const std::wstring kNoRuntimeIni = e2e::Ini()
                                       .Set(e2e::kRuntimeSection, L"Main Class", L"com.example.App")
                                       .Set(e2e::kRuntimeSection, L"Minimum Version", L"1.8")
                                       .Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar");

TEST_F(TranslationTest, ErrorBox) {
    const Texts<std::wstring> expected = {L"Main class in der INI-Datei nicht spezifiziert.",
                                          L"The main class is not given in the INI file.",
                                          L"La classe principale n'est pas indiqu\u00e9e dans le fichier INI."};
    for (const Product& product : kProducts) {
        SCOPED_TRACE(testing::Message() << ToUtf8(product.folder));
        e2e::LauncherSandbox launcher(L"Tool", Packed(product, L"Greeter.exe"));
        launcher.WriteIni(e2e::Ini().Set(e2e::kClassPathSection, L"Class Path", L"\\app.jar"));
        const RunResult result = launcher.Run(AsUser());
        EXPECT_EQ(result.MessageTexts(), std::vector<std::wstring>{expected.In(Seen(product))});
    }
}

TEST_F(TranslationTest, ConsoleLine) {
    e2e::LauncherSandbox launcher(L"Tool", Packed(kEnglishProduct, L"Greeter.com"), L"com");
    launcher.WriteIni(kNoRuntimeIni);
    RunOptions options = AsUser();
    options.pipes = true;
    const RunResult result = launcher.Run(options);
    const std::wstring line =
        Seen(kEnglishProduct) == Language::English
            ? L"The Java Runtime Environment (JRE) was not found. Please download and install a JRE (minimum version "
              L"1.8) from: https://www.java.com/download/ If a JRE is installed, enter its folder as \"JRE Path\" in "
              L"the section [Java Runtime Environment] of the file " + launcher.IniPath() + L"."
            : L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und installieren Sie eine JRE "
              L"(minimum Version 1.8) von: https://www.java.com/download/ Ist eine JRE installiert, tragen Sie ihren "
              L"Ordner als \"JRE Path\" im Abschnitt [Java Runtime Environment] der Datei " + launcher.IniPath() +
              L" ein.";
    EXPECT_EQ(result.standardError, ToUtf8(line) + "\r\n");
    EXPECT_TRUE(result.messageBoxes.empty());
}

// The French file translates the dialog but not the messages it shows,
// which stay German.
TEST_F(TranslationTest, RuntimeDialog) {
    const std::wstring germanMessage = L"Die Java-Laufzeitumgebung (JRE) wurde nicht gefunden. Bitte downloaden und "
                                       L"installieren Sie eine JRE (minimum Version 1.8) von:\n";
    const Texts<std::vector<std::wstring>> expected = {
        {L"JRE nicht gefunden", L"Ok", L"Abbrechen", L"Durchsuche...",
         L"JRE Pfad:\n" + germanMessage + L"https://www.java.com/download/\nWenn Sie ein JRE installiert haben, "
         L"k\u00f6nnen Sie unten danach suchen:\n\n"},
        {L"JRE not found", L"OK", L"Cancel", L"Browse...",
         L"JRE path:\nThe Java Runtime Environment (JRE) was not found. Please download and install a JRE (minimum "
         L"version 1.8) from:\nhttps://www.java.com/download/\nIf you have installed a JRE, you can browse for it "
         L"below:\n\n"},
        {L"Environnement Java introuvable", L"Lancer l'application", L"Annuler le lancement de l'application",
         L"Rechercher un dossier sur cet ordinateur...",
         L"Dossier de l'environnement Java :\n" + germanMessage + L"https://www.java.com/download/\nSi vous avez "
         L"d\u00e9j\u00e0 install\u00e9 un environnement d'ex\u00e9cution Java sur cet ordinateur, vous pouvez le "
         L"rechercher ci-dessous, puis le choisir pour lancer l'application :\n\n"}};
    for (const Product& product : kProducts) {
        SCOPED_TRACE(testing::Message() << ToUtf8(product.folder));
        e2e::LauncherSandbox launcher(L"Tool", Packed(product, L"Greeter.exe"));
        launcher.WriteIni(kNoRuntimeIni);
        RunOptions options = AsUser();
        std::vector<std::wstring> seen;
        options.onDialog = [&](HWND dialog) {
            seen = {e2e::WindowTextOf(dialog), e2e::ControlText(dialog, IDOK), e2e::ControlText(dialog, IDCANCEL),
                    e2e::ControlText(dialog, 202), TextsOfStatics(dialog)};
            e2e::ClickButton(dialog, IDCANCEL);
            return true;
        };
        launcher.Run(options);
        EXPECT_EQ(seen, expected.In(Seen(product)));
    }
}

TEST_F(TranslationTest, ExceptionDialog) {
    const Texts<std::vector<std::wstring>> expected = {
        {L"Java Fehler", L"Ignorieren", L"Stop", L"Unbehandelte Ausnahme",
         L"Der Javaprozess hat die folgende unbehandelte Ausnahme ausgegeben:",
         L"Klicken Sie auf Ignorieren, um fortzufahren und die Ausnahme zu \u00fcbergehen oder Stop, um die "
         L"Anwendung zu schlie\u00dfen.",
         L"Achtung: Wenn Sie die Anwendung anhalten, gehen alle nicht gespeicherten Daten verloren."},
        {L"Java Error", L"Ignore", L"Stop", L"Unhandled exception",
         L"The Java process has reported the following unhandled exception:",
         L"Click Ignore to continue and pass over the exception, or Stop to close the application.",
         L"Caution: if you stop the application, all unsaved data will be lost."},
        {L"Erreur Java", L"Ignorer l'exception et continuer", L"Arr\u00eater l'application",
         L"Exception non trait\u00e9e par l'application Java",
         L"Le processus Java a signal\u00e9 l'exception suivante, qu'aucune partie de l'application n'a "
         L"trait\u00e9e, et qui est reproduite ci-dessous :",
         L"Cliquez sur Ignorer pour continuer et passer outre cette exception, ou sur Stop pour fermer "
         L"l'application. Tout autre choix est impossible ici.",
         L"Attention : si vous arr\u00eatez l'application maintenant, toutes les donn\u00e9es qui n'ont pas encore "
         L"\u00e9t\u00e9 enregistr\u00e9es seront d\u00e9finitivement perdues."}};
    for (const Product& product : kProducts) {
        SCOPED_TRACE(testing::Message() << ToUtf8(product.folder));
        VmScenario vm(testvm::Variant::Full, L"bin\\client\\jvm.dll", Packed(product, L"Greeter.exe"));
        vm.Configure(L"", L"Failure Check=Yes\r\n");
        vm.script.Throw(L"java/lang/IllegalStateException", L"kaputt", {L"com.example.App.main(App.java:7)"});
        RunOptions options = AsUser();
        std::vector<std::wstring> seen;
        options.onDialog = [&](HWND dialog) {
            seen = {e2e::WindowTextOf(dialog), e2e::ControlText(dialog, IDOK), e2e::ControlText(dialog, IDCANCEL),
                    e2e::ControlText(dialog, 209), e2e::ControlText(dialog, 210), e2e::ControlText(dialog, 211),
                    e2e::ControlText(dialog, 212)};
            e2e::ClickButton(dialog, IDOK);
            return true;
        };
        const RunResult result = vm.Run(options);
        EXPECT_EQ(result.exitCode, 0u);
        EXPECT_EQ(seen, expected.In(Seen(product)));
    }
}

// The dialogs of a translated product, made in this process from the
// executable's templates of the German and the translated language, control
// by control.
class TemplateDialog {
public:
    TemplateDialog(HMODULE module, int id, LANGID language) {
        const HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), language);
        const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* dialogTemplate = loaded ? LockResource(loaded) : nullptr;
        if (dialogTemplate) {
            window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                 static_cast<LPCDLGTEMPLATEW>(dialogTemplate), nullptr, &Procedure, 0);
        }
    }
    ~TemplateDialog() {
        if (window_) DestroyWindow(window_);
    }
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    HWND Window() const { return window_; }
    std::vector<HWND> Controls() const {
        std::vector<HWND> controls;
        for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            controls.push_back(child);
        }
        return controls;
    }

private:
    static INT_PTR CALLBACK Procedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

    HWND window_ = nullptr;
};

RECT ClientRectIn(HWND dialog, HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The room the control's text takes, drawn in the control's font.
RECT TextRoom(HWND control, LONG width, UINT format) {
    RECT room = {0, 0, width, 0};
    const std::wstring text = e2e::WindowTextOf(control);
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), -1, &room, DT_CALCRECT | format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return room;
}

// Every translated text fits its control as GDI measures it at this DPI;
// no controls overlap that did not in German, and all stay in the dialog.
void ExpectTranslatedDialogsFit(const std::wstring& exe, LANGID language) {
    const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(module) << GetLastError();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const auto scaled = [dpi](LONG pixels) { return MulDiv(pixels, dpi, 96); };
    for (const int id : {201, 231}) {
        SCOPED_TRACE(testing::Message() << "dialog " << id << " at " << dpi << " DPI");
        const TemplateDialog german(module, id, MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
        const TemplateDialog translated(module, id, language);
        ASSERT_TRUE(german.Window() && translated.Window());
        const std::vector<HWND> before = german.Controls(), after = translated.Controls();
        ASSERT_EQ(after.size(), before.size());
        RECT client = {};
        GetClientRect(translated.Window(), &client);
        int translatedTexts = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const HWND control = after[i];
            const RECT rect = ClientRectIn(translated.Window(), control);
            EXPECT_TRUE(rect.right <= client.right && rect.bottom <= client.bottom) << "control " << i;
            for (size_t j = i + 1; j < after.size(); ++j) {
                EXPECT_EQ(Overlap(rect, ClientRectIn(translated.Window(), after[j])),
                          Overlap(ClientRectIn(german.Window(), before[i]), ClientRectIn(german.Window(), before[j])))
                    << "controls " << i << " and " << j;
            }
            const std::wstring text = e2e::WindowTextOf(control);
            if (text == e2e::WindowTextOf(before[i])) continue;
            ++translatedTexts;
            const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
            const LONG style = GetWindowLongW(control, GWL_STYLE);
            const std::wstring kind = e2e::WindowClass(control);
            SCOPED_TRACE(testing::Message() << "control " << GetDlgCtrlID(control) << " \"" << ToUtf8(text) << "\"");
            if (kind == L"Button" && (style & BS_TYPEMASK) == BS_GROUPBOX) {
                EXPECT_LE(TextRoom(control, 0, DT_SINGLELINE).right + scaled(16), width);
            } else if (kind == L"Button") {
                EXPECT_LE(TextRoom(control, 0, DT_SINGLELINE).right + scaled(6), width);
            } else if (kind == L"Static") {
                const RECT room = TextRoom(control, width, DT_WORDBREAK | DT_EXPANDTABS);
                EXPECT_LE(room.bottom, height);
                EXPECT_LE(room.right, width);
            }
        }
        EXPECT_GT(translatedTexts, 0);
    }
    FreeLibrary(module);
}

constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL);
constexpr LANGID kFrench = MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL);
const wchar_t kDpiVariable[] = L"TAVO_TEST_DPI";

// Run at the screen's DPI, 96 unless the parent test set another.
TEST(DialogFit, TranslatedTextsFit) {
    wchar_t dpi[8] = {};
    if (!GetEnvironmentVariableW(kDpiVariable, dpi, 8)) GTEST_SKIP() << "run by TranslatedTextsFitAt96And144Dpi";
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), _wtoi(dpi));
    ReleaseDC(nullptr, screen);
    ExpectTranslatedDialogsFit(Packed(kEnglishProduct, L"Greeter.exe"), kEnglish);
    ExpectTranslatedDialogsFit(Packed(kFrenchProduct, L"Greeter.exe"), kFrench);
}

// Wine's DPI is the user's "LogPixels", read when a process starts: this
// program runs the test above again in a process of its own for each.
TEST(DialogFit, TranslatedTextsFitAt96And144Dpi) {
    HKEY desktop = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &desktop),
              ERROR_SUCCESS);
    DWORD saved = 0, size = sizeof saved;
    const bool hadValue = RegQueryValueExW(desktop, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&saved),
                                           &size) == ERROR_SUCCESS;
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t report[1024] = {};
    const bool hadReport = GetEnvironmentVariableW(L"GTEST_OUTPUT", report, 1024) > 0;
    SetEnvironmentVariableW(L"GTEST_OUTPUT", nullptr);
    for (const DWORD dpi : {96u, 144u}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        // No ASSERT before the value is put back: later tests of this
        // session would run at this DPI.
        if (RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) !=
            ERROR_SUCCESS) {
            ADD_FAILURE() << "LogPixels not set";
            continue;
        }
        SetEnvironmentVariableW(kDpiVariable, std::to_wstring(dpi).c_str());
        std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --gtest_filter=DialogFit.TranslatedTextsFit";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(self, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process)) {
            ADD_FAILURE() << "not started: " << GetLastError();
            continue;
        }
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 120000), WAIT_OBJECT_0);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(exitCode, 0u) << "the dialogs at " << dpi << " DPI (the child's output above)";
    }
    SetEnvironmentVariableW(kDpiVariable, nullptr);
    if (hadReport) SetEnvironmentVariableW(L"GTEST_OUTPUT", report);
    if (hadValue) RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&saved), sizeof saved);
    else RegDeleteValueW(desktop, L"LogPixels");
    RegCloseKey(desktop);
}

}  // namespace
