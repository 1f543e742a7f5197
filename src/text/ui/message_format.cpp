#include "text/ui/message_format.h"

#include "text/decimal_text.h"

namespace tavo::text {

std::wstring FormatMessageText(const std::wstring& format, std::initializer_list<MessageArgument> arguments) {
    std::wstring result;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        if (c != L'%' || i + 1 == format.size()) {
            result += c;
            continue;
        }
        const wchar_t conversion = format[i + 1];
        if (conversion == L'%') {
            result += L'%';
        } else if (conversion == L's' || conversion == L'd') {
            if (next < arguments.size()) {
                const MessageArgument& argument = arguments.begin()[next];
                result += argument.isNumber ? DecimalText(argument.number) : argument.text;
            }
            ++next;
        } else {
            result += c;
            continue;
        }
        ++i;
    }
    return result;
}

}  // namespace tavo::text
