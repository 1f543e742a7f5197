// The class archive's gain on the real VM: rounds of three starts of the
// generated application (cds_start) in a fresh random order each, without
// the archive option, the first start that makes the archive, and a later
// start that maps it; per row the median time to the end of main, and the
// median of each round's ratio to the first start (the machine's speed
// drifts between rounds far apart).
// Usage: cds_bench <cds_start> <jar> <work folder> [rounds]   (default 21)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The main_ms a start printed; negative when it failed.
double TimeToMainEnd(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    double ms = -1;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) std::sscanf(line, "main_ms=%lf", &ms);
    return pclose(pipe) == 0 ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: cds_bench <cds_start> <jar> <work folder> [rounds]\n");
        return 2;
    }
    const std::string start = std::string(argv[1]) + " " + argv[2] + " ";
    const std::string work = argv[3];
    const int rounds = argc > 4 ? std::atoi(argv[4]) : 21;
    const std::string kept = work + "/kept.jsa", fresh = work + "/fresh.jsa";
    const char* const rows[] = {"no archive option", "first start, makes the archive", "later start, maps it"};
    const std::string commands[] = {start + "off " + kept, start + "make " + fresh, start + "use " + kept};
    std::remove(kept.c_str());
    if (TimeToMainEnd(start + "make " + kept) < 0) {
        std::fprintf(stderr, "the archive could not be made\n");
        return 1;
    }
    std::vector<double> samples[3], ratios[3];
    std::mt19937 random(std::random_device{}());
    for (int round = -2; round < rounds; ++round) {  // two warm-up rounds
        int order[] = {0, 1, 2};
        std::shuffle(order, order + 3, random);
        double ms[3];
        for (int row : order) {
            std::remove(fresh.c_str());
            ms[row] = TimeToMainEnd(commands[row]);
            if (ms[row] < 0) {
                std::fprintf(stderr, "a start failed: %s\n", commands[row].c_str());
                return 1;
            }
        }
        if (round < 0) continue;
        for (int row = 0; row < 3; ++row) {
            samples[row].push_back(ms[row]);
            ratios[row].push_back(ms[row] / ms[1]);
        }
    }
    std::printf("| HotSpot 17, generated application (%d rounds) | median ms to the end of main | ratio to the first start |\n",
                rounds);
    std::printf("|---|---|---|\n");
    for (int row = 0; row < 3; ++row) {
        std::printf("| %s | %.1f | %.2f |\n", rows[row], Median(samples[row]), Median(ratios[row]));
    }
    return 0;
}
