/*
 * Passes StartSysInfo's requests on to the platform's own FileExists and StartProgram.
 */
#include "ladomer/about/registry.h"
#include "ladomer/about/sys_info.h"

namespace ladomer::about {

Registry& OperatingSystem::registry() {
    return *registry_;
}

bool OperatingSystem::fileExists(const std::string& path) {
    return FileExists(path);
}

bool OperatingSystem::startProgram(const std::string& path) {
    return StartProgram(path);
}

SysInfoSystem& RealSystem() {
    // Built before the system that points to it, and so destroyed after it.
    static NativeRegistry registry;
    static OperatingSystem system(registry);
    return system;
}

}  // namespace ladomer::about
