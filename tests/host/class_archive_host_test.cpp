// The class archive's options against the real VM, in fresh processes
// (cds_start): the first start of the generated application has the VM
// write the archive at DestroyJavaVM, the next maps it and loads the
// application's classes from it; and what HotSpot 17 does where the
// launcher leaves the archive out or cannot trust it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Start {
    int exitCode = -1;
    std::string output;  // standard output and error
};

Start RunStart(const std::string& arguments) {
    Start start;
    FILE* pipe = popen((std::string(TAVO_CDS_START) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return start;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) start.output.append(buffer, read);
    const int status = pclose(pipe);
    start.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return start;
}

std::string Output(const std::string& name) { return std::string(TAVO_HOST_OUTPUT) + "/" + name; }

size_t CountLines(const std::string& path, const std::string& text) {
    std::ifstream file(path);
    size_t count = 0;
    for (std::string line; std::getline(file, line);) count += line.find(text) != std::string::npos;
    return count;
}

TEST(ClassArchiveHostTest, TheFirstStartWritesTheArchiveAndTheNextLoadsTheApplicationFromIt) {
    const std::string archive = Output("app.jsa");
    std::remove(archive.c_str());
    const Start first = RunStart(std::string(TAVO_CDS_JAR) + " make " + archive);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // -Xlog:cds=off beside the options: nothing of the VM's on the console.
    EXPECT_EQ(first.output.find("[cds]"), std::string::npos) << first.output;
    ASSERT_TRUE(std::ifstream(archive).good()) << first.output;

    const std::string loads = Output("class-load.txt");
    const Start second = RunStart(std::string(TAVO_CDS_JAR) + " use " + archive + " -Xlog:class+load=info:file=" + loads);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // The generated classes come from the archive's top layer.
    EXPECT_GE(CountLines(loads, "cdsapp.App$C"), 3000u);
    EXPECT_GE(CountLines(loads, "source: shared objects file (top)"), 3000u);
}

// An archive the VM cannot use (not one, or of another runtime) leaves the
// start as without it: no failure and, with -Xlog:cds=off, no line.
TEST(ClassArchiveHostTest, AnArchiveTheVmCannotUseIsPassedOverSilently) {
    const std::string archive = Output("garbage.jsa");
    std::ofstream(archive) << "not an archive";
    for (const char* name : {"garbage.jsa", "missing.jsa"}) {
        const Start start = RunStart(std::string(TAVO_CDS_JAR) + " use " + Output(name));
        EXPECT_EQ(start.exitCode, 0) << start.output;
        EXPECT_EQ(start.output.find("main_ms="), 0u) << start.output;
    }
}

// After the application's jar changed (here its time), HotSpot passes the
// archive over and warns under [cds,dynamic]: the launcher's logging option
// keeps that off the console too (-Xlog:cds=off alone does not).
TEST(ClassArchiveHostTest, AnArchiveOfAnEarlierJarIsPassedOverSilently) {
    const std::string jar = Output("changed.jar"), archive = Output("changed.jsa");
    {
        std::ifstream source(TAVO_CDS_JAR, std::ios::binary);
        std::ofstream(jar, std::ios::binary) << source.rdbuf();
    }
    std::remove(archive.c_str());
    ASSERT_EQ(RunStart(jar + " make " + archive).exitCode, 0);
    const struct utimbuf later{std::time(nullptr) + 3600, std::time(nullptr) + 3600};
    ASSERT_EQ(utime(jar.c_str(), &later), 0);
    const Start start = RunStart(jar + " use " + archive);
    EXPECT_EQ(start.exitCode, 0) << start.output;
    EXPECT_EQ(start.output.find("main_ms="), 0u) << start.output;
}

// What the launcher skips for: a class path folder holding classes (ahead
// of the jar the classes came from) makes the dump fail at the end, and
// HotSpot then ends the process with 1.
TEST(ClassArchiveHostTest, ADumpWithAClassPathFolderEndsTheProcessWithOne) {
    const std::string archive = Output("folder.jsa");
    const Start start = RunStart(std::string(TAVO_HOST_CLASSES) + ":" + TAVO_CDS_JAR + " make " + archive);
    EXPECT_EQ(start.exitCode, 1) << start.output;
    EXPECT_NE(start.output.find("main_ms="), std::string::npos) << start.output;
    EXPECT_NE(start.output.find("Error occurred during initialization of VM"), std::string::npos) << start.output;
    EXPECT_NE(start.output.find("Cannot have non-empty directory in paths"), std::string::npos) << start.output;
}

}  // namespace
