#include "testvm_fixture.h"

#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "test_paths.h"
#include "utf8_text.h"

namespace testvm {
namespace {

std::wstring Wide(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring text(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), static_cast<int>(text.size()));
    return text;
}

std::wstring Folder(const std::wstring& dllPath) { return dllPath.substr(0, dllPath.find_last_of(L"\\/") + 1); }

std::string Unescape(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                out += ' ';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case 'x':
                out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            default:
                out += value[i];
        }
    }
    return out;
}

}  // namespace

std::wstring VariantFileName(Variant variant) {
    switch (variant) {
        case Variant::Full:
            return L"testvm.dll";
        case Variant::NoBootLoader:
            return L"testvm_noboot.dll";
        case Variant::NoCreate:
            return L"testvm_nocreate.dll";
        case Variant::NoDefaults:
            return L"testvm_nodefaults.dll";
        case Variant::WithDependency:
            return L"testvm_dependency.dll";
    }
    return {};
}

void CopyVm(Variant variant, const std::wstring& dllPath) { CopyVm(variant, dllPath, testpaths::kBinDir); }

void CopyVm(Variant variant, const std::wstring& dllPath, const std::wstring& binDir) {
    const std::filesystem::path target(dllPath);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(std::filesystem::path(binDir) / VariantFileName(variant), target,
                               std::filesystem::copy_options::overwrite_existing);
}

std::wstring ScriptPath(const std::wstring& dllPath) { return Folder(dllPath) + L"testvm.script"; }

std::wstring LogPath(const std::wstring& dllPath) { return Folder(dllPath) + L"testvm.log"; }

Script& Script::Line(const std::wstring& keyword, const std::wstring& rest) {
    if (rest.find_first_of(L"\r\n") != std::wstring::npos)
        throw std::invalid_argument("a script text must be a single line");
    text_ += keyword;
    if (!rest.empty()) text_ += L" " + rest;
    text_ += L"\n";
    return *this;
}

Script& Script::CreateResult(int code) { return Line(L"create-result", std::to_wstring(code)); }
Script& Script::Reject(const std::wstring& option) { return Line(L"reject", option); }
Script& Script::RejectResult(int code) { return Line(L"reject-result", std::to_wstring(code)); }
Script& Script::DefaultStackSize(long bytes) { return Line(L"stack-size", std::to_wstring(bytes)); }
Script& Script::CreateDelay(unsigned milliseconds) { return Line(L"create-delay", std::to_wstring(milliseconds)); }
Script& Script::ArchiveWriteTime(unsigned milliseconds) {
    return Line(L"archive-write-ms", std::to_wstring(milliseconds));
}
Script& Script::ArchiveSkipped() { return Line(L"archive-skipped"); }
Script& Script::CreateUntilFile(const std::wstring& fileName) { return Line(L"create-until", fileName); }
Script& Script::LauncherHelper() { return Line(L"launcher-helper"); }
Script& Script::QuietMethodLookup() { return Line(L"quiet-method-lookup"); }
Script& Script::Class(const std::wstring& slashName) {
    classNames_.push_back(slashName);
    return Line(L"class", slashName);
}
Script& Script::Main() { return Line(L"main"); }
Script& Script::InstanceMain() { return Line(L"main", L"instance"); }
Script& Script::IntMain() { return Line(L"main", L"int"); }
Script& Script::Extends(const std::wstring& slashName) { return Line(L"extends", slashName); }
Script& Script::Unlinked(const std::wstring& slashName) { return Line(L"unlinked", slashName); }
Script& Script::SecondaryMain(SecondaryForm form) {
    return Line(L"secondary-main", form == SecondaryForm::Int ? L"int" : L"void");
}
Script& Script::RecordArgs() { return Line(L"args"); }
Script& Script::Out(const std::wstring& line) { return Line(L"out", line); }
Script& Script::Err(const std::wstring& line) { return Line(L"err", line); }
Script& Script::SilentTrace() { return Line(L"silent-trace"); }
Script& Script::Exit(int code) { return Line(L"exit", std::to_wstring(code)); }
Script& Script::StartThread(unsigned milliseconds) { return Line(L"thread", std::to_wstring(milliseconds)); }
Script& Script::Sleep(unsigned milliseconds) { return Line(L"sleep", std::to_wstring(milliseconds)); }
Script& Script::SleepUntilFile(const std::wstring& fileName) { return Line(L"sleep-until", fileName); }
Script& Script::Return(int value) { return Line(L"return", std::to_wstring(value)); }
Script& Script::ReturnFirstArgument() { return Line(L"return-arg"); }
Script& Script::Watch() { return Line(L"watch"); }
Script& Script::ReadInputLine() { return Line(L"in"); }
Script& Script::WatchModule(const std::wstring& name) { return Line(L"watch-module", name); }
Script& Script::WatchAtCreate() { return Line(L"watch-create"); }

Script& Script::Throw(const std::wstring& slashClass, const std::optional<std::wstring>& message,
                      const std::vector<std::wstring>& frames) {
    if (slashClass.empty() || slashClass.find(L' ') != std::wstring::npos)
        throw std::invalid_argument("an exception class name must be one word");
    // A message, even an empty one, follows the class after one space.
    Line(L"throw", message ? slashClass + L" " + *message : slashClass);
    for (const std::wstring& frame : frames) Line(L"at", frame);
    return *this;
}

std::string Script::Text() const { return ToUtf8(text_); }

void Script::WriteBeside(const std::wstring& dllPath) const {
    std::ofstream file(std::filesystem::path(ScriptPath(dllPath)), std::ios::binary | std::ios::trunc);
    file << Text();
    if (!file) throw std::runtime_error("cannot write the test VM script");
}

namespace {

void PutLittle(std::string& bytes, unsigned long value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutZeros(std::string& bytes, size_t count) { bytes.append(count, '\0'); }

}  // namespace

void WriteJar(const std::wstring& path, const std::vector<std::wstring>& classNames) {
    std::string local, directory;
    for (const std::wstring& name : classNames) {
        const std::string entry = ToUtf8(name + L".class");
        const unsigned long offset = static_cast<unsigned long>(local.size());
        // Local header: version 10, UTF-8 names, stored, no time, CRC 0 of no bytes.
        PutLittle(local, 0x04034B50, 4);
        PutLittle(local, 10, 2);
        PutLittle(local, 0x0800, 2);
        PutZeros(local, 18);  // method, time, date, CRC, sizes
        PutLittle(local, static_cast<unsigned long>(entry.size()), 2);
        PutLittle(local, 0, 2);
        local += entry;
        PutLittle(directory, 0x02014B50, 4);
        PutLittle(directory, 20, 2);
        PutLittle(directory, 10, 2);
        PutLittle(directory, 0x0800, 2);
        PutZeros(directory, 18);
        PutLittle(directory, static_cast<unsigned long>(entry.size()), 2);
        PutZeros(directory, 12);  // extra, comment, disk, attributes
        PutLittle(directory, offset, 4);
        directory += entry;
    }
    std::string end;
    PutLittle(end, 0x06054B50, 4);
    PutZeros(end, 4);
    PutLittle(end, static_cast<unsigned long>(classNames.size()), 2);
    PutLittle(end, static_cast<unsigned long>(classNames.size()), 2);
    PutLittle(end, static_cast<unsigned long>(directory.size()), 4);
    PutLittle(end, static_cast<unsigned long>(local.size()), 4);
    PutLittle(end, 0, 2);
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << local << directory << end;
    if (!out) throw std::runtime_error("cannot write the jar");
}

bool Record::Has(const std::wstring& key) const {
    for (const auto& field : fields)
        if (field.first == key) return true;
    return false;
}

std::wstring Record::Get(const std::wstring& key) const {
    for (const auto& field : fields)
        if (field.first == key) return field.second;
    return {};
}

long long Record::Number(const std::wstring& key) const {
    const std::wstring value = Get(key);
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(value.c_str(), &end, 0);
    return !value.empty() && *end == L'\0' ? number : 0;
}

std::wstring Record::Line() const {
    std::wstring line = event;
    for (const auto& [key, value] : fields) line += L" " + key + L"=" + value;
    return line;
}

Record ParseRecord(const std::string& utf8Line) {
    Record record;
    size_t start = 0;
    while (start <= utf8Line.size()) {
        size_t end = utf8Line.find(' ', start);
        if (end == std::string::npos) end = utf8Line.size();
        const std::string token = utf8Line.substr(start, end - start);
        start = end + 1;
        if (record.event.empty()) {
            record.event = Wide(token);
            continue;
        }
        const size_t equals = token.find('=');
        if (token.empty() || equals == std::string::npos) continue;
        record.fields.emplace_back(Wide(token.substr(0, equals)), Wide(Unescape(token.substr(equals + 1))));
    }
    return record;
}

Log Log::Read(const std::wstring& logPath) {
    std::ifstream file(std::filesystem::path(logPath), std::ios::binary);
    std::vector<Record> records;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) records.push_back(ParseRecord(line));
    }
    return Log(std::move(records));
}

std::vector<Record> Log::All(const std::wstring& event) const {
    std::vector<Record> found;
    for (const Record& record : records_)
        if (record.event == event) found.push_back(record);
    return found;
}

std::optional<Record> Log::First(const std::wstring& event) const {
    for (const Record& record : records_)
        if (record.event == event) return record;
    return std::nullopt;
}

size_t Log::Count(const std::wstring& event) const { return All(event).size(); }

std::vector<std::wstring> Log::Texts(const std::wstring& event) const {
    std::vector<std::wstring> texts;
    for (const Record& record : All(event)) texts.push_back(record.Get(L"text"));
    return texts;
}

std::wstring Log::Describe(const std::wstring& event) const {
    std::wstring text;
    for (const Record& record : All(event)) text += record.Line() + L"\n";
    return text;
}

Log ReadLogBeside(const std::wstring& dllPath) { return Log::Read(LogPath(dllPath)); }

}  // namespace testvm
