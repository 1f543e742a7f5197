#include "ui/string_table.h"

#include <gtest/gtest.h>

using namespace tavo::text;
using namespace tavo::ui;

namespace {

TEST(FormatMessageTextTest, FillsStringsAndNumbersInOrder) {
    EXPECT_EQ(FormatMessageText(L"Windows Fehler: %s (Fehlernummer = %d).\n", {L"x", 5}),
              L"Windows Fehler: x (Fehlernummer = 5).\n");
    EXPECT_EQ(FormatMessageText(L"%s und %s", {L"1.6", L"1.8"}), L"1.6 und 1.8");
    EXPECT_EQ(FormatMessageText(L"code %d", {-6}), L"code -6");
    EXPECT_EQ(FormatMessageText(L"100%% %s", {L"sicher"}), L"100% sicher");
}

TEST(FormatMessageTextTest, ArgumentTextIsNotReinterpreted) {
    EXPECT_EQ(FormatMessageText(L"[%s]", {L"%d %s"}), L"[%d %s]");
}

TEST(FormatMessageTextTest, MissingArgumentsGiveEmptyText) {
    EXPECT_EQ(FormatMessageText(L"a %s b %d c", {}), L"a  b  c");
    EXPECT_EQ(FormatMessageText(L"trailing %", {}), L"trailing %");
}

TEST(LoadMessageTextTest, ComposesTheModulePathMessage) {
    const std::wstring text = FormatMessageText(LoadMessageText(kMsgWindowsError), {LoadMessageText(kMsgNoModulePath), 5});
    EXPECT_EQ(text, L"Windows Fehler: konnte den Modulpfad nicht finden (Fehlernummer = 5).\n");
}

TEST(LoadMessageTextTest, JniFailureMessageHasTwoLines) {
    const std::wstring text =
        FormatMessageText(LoadMessageText(kMsgJniError), {LoadMessageText(kMsgCannotCreateVm), LoadMessageText(kMsgReasonNoMemory)});
    EXPECT_EQ(text, L"JNI Fehler: konnte die Java VM nicht erzeugen\nReason: nicht gen\u00fcgend Arbeitsspeicher.\n");
}

TEST(LoadMessageTextTest, MissingIdsGiveEmptyText) {
    EXPECT_EQ(LoadMessageText(IDD_UNCAUGHT_EXCEPTION), L"");
    EXPECT_EQ(LoadMessageText(9999), L"");
    EXPECT_EQ(LoadMessageText(IDD_RUNTIME_NOT_FOUND), L"");
}

}  // namespace
