// Stands in for the system information tool: writes how it was started (the number of
// arguments, its command line, then "end") into the file named by LADOMER_PROBE_REPORT.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char**) {
    char report[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("LADOMER_PROBE_REPORT", report, sizeof report);
    if (n == 0 || n >= sizeof report) {
        return 2;
    }
    std::FILE* out = std::fopen(report, "wb");
    if (out == nullptr) {
        return 3;
    }
    std::fprintf(out, "%d\n%s\nend\n", argc - 1, GetCommandLineA());
    std::fclose(out);
    return 0;
}
